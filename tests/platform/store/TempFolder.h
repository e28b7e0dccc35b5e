#pragma once
// A fresh folder under /tmp for one test, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fv::test {

struct TempFolder {
  std::string path;
  TempFolder() {
    std::string templ = (std::filesystem::temp_directory_path() / "fvstore-XXXXXX").string();
    path = mkdtemp(templ.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

}  // namespace fv::test
