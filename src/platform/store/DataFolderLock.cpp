#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/DataFolder.h"

namespace fv {

DataFolderLock::Result DataFolderLock::Acquire(const std::string& folder) {
  Result result;
  const std::string path = folder + "/" + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    result.error = "cannot create " + path + ": " + std::strerror(errno);
    return result;
  }
  // flock rather than fcntl locks: it belongs to this open file, not to the process, so the
  // store's own SQLite locks on other files never interfere and a second open in the same
  // process (a test) is refused like another process.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    result.inUse = err == EWOULDBLOCK;
    result.error =
        result.inUse ? InUseMessage(folder) : "cannot lock " + path + ": " + std::strerror(err);
    return result;
  }
  result.lock.reset(new DataFolderLock(fd));
  return result;
}

std::optional<std::string> DataFolderLock::PrepareToWrite(const std::string& folder, Result& lock) {
  if (auto problem = DataFolder::Create(folder)) return problem;
  lock = Acquire(folder);
  if (lock.inUse) return lock.error;
  return std::nullopt;
}

std::string DataFolderLock::InUseMessage(const std::string& folder) {
  return "the data folder " + folder +
         " is in use by another running game; close that game first, or give another "
         "--data-dir";
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace fv
