// Runtime helpers that SDL's sound calls from its own JavaScript. Nothing in C names them, so
// the linker would leave them out; this entry depends on them and is always kept.
mergeInto(LibraryManager.library, {
  flintvale_web_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  flintvale_web_deps: function () {},
});
