#pragma once
// `flintvale save export|import FILE`: a saved game carried as one file.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/app/CommandLine.h"
#include "platform/store/KeyValueStore.h"

namespace fv {

// Export writes every key of the store to a portable file; import checks a file whole, keeps a
// backup of the store it replaces, and puts the file's keys in its place, with its date texts
// and date-named keys in this machine's culture.
class SaveCommand {
 public:
  // 0 done; 1 nothing to export or the new store cannot be written; 2 the file is refused, the
  // store cannot be opened or another game holds the folder.
  // `checkValue` says why one value of an imported file cannot be stored under its key (the
  // game's record bounds), or nothing; every record text is also held to RecordBounds::Any().
  // One refused value refuses the file, and nothing is changed.
  using ValueCheck = std::function<std::optional<std::string>(const StoreEntry& entry)>;
  static int Run(const AppOptions& options, std::ostream& out, std::ostream& err,
                 const ValueCheck& checkValue = {});
};

}  // namespace fv
