#pragma once
// Putting a carried saved game in place of a data folder's store: the step that
// `flintvale save import` and the browser page's import share.

#include <functional>
#include <optional>
#include <string>

#include "platform/app/SaveFile.h"

namespace fv {

// Reading a save file with every check, and replacing a store by its keys with a backup of what
// is replaced. The caller owns the folder: no game may have the store open meanwhile.
class SaveImport {
 public:
  struct Result {
    // 0 done; 1 nothing could be written (nothing was changed); 2 the store there cannot be read.
    int code = 0;
    std::string error;
    // The backup that holds the replaced store (a file name in backups/), or empty when the
    // folder had no store.
    std::string kept;
  };

  // Why one value of a file cannot be stored under its key (the game's record bounds), or
  // nothing.
  using ValueCheck = std::function<std::optional<std::string>(const StoreEntry& entry)>;

  // The file at `path` read and checked whole; nothing with the reason (and its kind) when it is
  // missing, far too large or no sound save of this game, or when a value fails `check` or a
  // record text is beyond RecordBounds::Any() (a damaged file, then).
  static std::optional<SaveFile> ReadFile(const std::string& path, std::string* error,
                                          SaveFile::Fault* fault = nullptr,
                                          const ValueCheck& check = {});
  // Keeps a backup of the store in `folder`, then puts a store of `file`'s keys in its place in
  // one rename, so a failure at any step leaves the old store as it was.
  static Result Replace(const std::string& folder, const SaveFile& file);
};

}  // namespace fv
