#pragma once
// A tiny real file system that fills up or turns read-only, for what no wrapper can fake:
// SQLite's own reaction to a full disk or a read-only folder. Mounting needs root.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fv::test {

struct SmallDisk {
  std::string path;
  // Empty when mounted; else why not, for GTEST_SKIP.
  std::string unavailable;

  explicit SmallDisk(const char* size = "256k") {
    if (geteuid() != 0) {
      unavailable = "needs root to mount a small tmpfs";
      return;
    }
    std::string templ = (std::filesystem::temp_directory_path() / "fvdisk-XXXXXX").string();
    path = mkdtemp(templ.data());
    const std::string options = std::string("size=") + size + ",mode=0700";
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      unavailable = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      ::rmdir(path.c_str());
      path.clear();
    }
  }
  ~SmallDisk() {
    if (path.empty()) return;
    ::umount2(path.c_str(), MNT_DETACH);
    ::rmdir(path.c_str());
  }
  // Remounts read-only (true) or writable again; refused while a file is open for writing.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path.c_str(), "tmpfs", flags, nullptr) == 0;
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

}  // namespace fv::test
