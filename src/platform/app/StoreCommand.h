#pragma once
// `flintvale store ...`: read and change the saved game from the shell.

#include <iosfwd>

#include "platform/app/CommandLine.h"

namespace fv {

// Runs one store action on the data folder of `options`.
class StoreCommand {
 public:
  // 0 on success; 1 when `get` finds no such key; 2 when the store cannot be opened.
  static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
  // One line of `store dump`. Tabs, line breaks and backslashes in keys and texts are escaped
  // (\t \n \r \\) so every key stays on one line of three fields.
  static std::string DumpLine(const std::string& key, bool isInt, const std::string& value);
};

}  // namespace fv
