#pragma once
// One running game per data folder.

#include <memory>
#include <optional>
#include <string>

namespace fv {

// Holds game.lock in the data folder for as long as it lives. Two games writing one store would
// each save their own stale counts over the other's, so the second one is refused; the lock
// goes with the process however it ends, so a crash never leaves the folder locked.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "game.lock";

  // What Acquire gives: the lock, or whether another game holds it. A folder where no lock
  // file can be made (read-only) gives neither: nothing can be written there to fight over.
  struct Result {
    std::unique_ptr<DataFolderLock> lock;
    bool inUse = false;
    std::string error;
  };

  // Takes the folder's lock without waiting.
  static Result Acquire(const std::string& folder);
  // What a command that writes the store needs first: the folder made and the lock taken.
  // Gives the message to print and stop on when either cannot be had, else nothing.
  static std::optional<std::string> PrepareToWrite(const std::string& folder, Result& lock);
  // The message for a folder another game holds: what is wrong and what to do.
  static std::string InUseMessage(const std::string& folder);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace fv
