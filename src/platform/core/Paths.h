#pragma once
// Where the game finds its authored files and the files generated at build time.

#include <string>
#include <utility>

namespace fv {

// Folders of the installation. By default the source tree the binary was built from (content/,
// assets/) and its build tree (generated sounds); FLINTVALE_ROOT overrides the first, and
// `--content DIR` the content folder alone (a designer's copy of it).
class Paths {
 public:
  static std::string Root();
  static std::string Content() { return content_.empty() ? Root() + "/content" : content_; }
  // How messages name the content folder: "content" for the shipped one, else its path.
  static std::string ContentName() { return content_.empty() ? "content" : content_; }
  // Reads the content from `folder` from now on; empty: the shipped content again.
  static void SetContent(std::string folder) { content_ = std::move(folder); }
  static std::string Assets() { return Root() + "/assets"; }
  // The build tree: generated audio lives in <build>/generated/Audio.
  static std::string Build();
  static std::string GeneratedAudio() { return Build() + "/generated/Audio"; }

 private:
  static inline std::string content_;
};

}  // namespace fv
