#pragma once
// Where the game finds its authored files and the files generated at build time.

#include <string>

namespace fv {

// Folders of the installation. By default the source tree the binary was built from (content/,
// assets/) and its build tree (generated sounds); FLINTVALE_ROOT overrides the first.
class Paths {
 public:
  static std::string Root();
  static std::string Content() { return Root() + "/content"; }
  static std::string Assets() { return Root() + "/assets"; }
  // The build tree: generated audio lives in <build>/generated/Audio.
  static std::string Build();
  static std::string GeneratedAudio() { return Build() + "/generated/Audio"; }
};

}  // namespace fv
