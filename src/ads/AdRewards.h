#pragma once
// What a finished rewarded advertisement pays: one call on the panel that asked, by purpose.

#include <string>

namespace flint {

// The panels keep what their grant needs (the selected row, plot or worker), so the outcome
// names only the purpose, and the module that owns the purpose pays it.
class AdRewards {
 public:
  // Pays the purpose named `status` ("GroundUpgrade", ...); "Null" and any other text pay
  // nothing. At most one call is made.
  static void Route(const std::string& status);
};

}  // namespace flint
