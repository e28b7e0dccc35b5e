#include "platform/store/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fv {
namespace {

constexpr const char* kAppFolderName = "flintvale";

std::string EnvOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (!home.empty()) return home;
  // Services and sandboxes sometimes run without HOME; the password database still knows.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

std::string DataFolder::Resolve(const std::optional<std::string>& override) {
  if (override && !override->empty()) return *override;
  // XDG says relative values are invalid and must be ignored.
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + kAppFolderName;
  return HomeFolder() + "/.local/share/" + kAppFolderName;
}

std::optional<std::string> DataFolder::Create(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty()) return std::string("the data folder is an empty path");
  if (fs::is_directory(folder, ec)) return std::nullopt;
  // Saved games are nobody else's business: every folder we make is user-only (0700), so
  // each missing level is made by hand rather than by create_directories.
  fs::path built;
  for (const fs::path& part : fs::path(folder)) {
    built /= part;
    if (part.empty() || fs::is_directory(built, ec)) continue;
    if (mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot create the data folder " + folder + ": " + std::strerror(errno);
  }
  if (!fs::is_directory(folder, ec)) return "the data folder " + folder + " is not a folder";
  return std::nullopt;
}

}  // namespace fv
