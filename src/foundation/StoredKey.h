#pragma once
// A key a module writes to the store, or one family of keys formed from names (every item's
// count, a plot's record by its index): what a module's record declares, so one list can say
// which module owns each key the game writes.

#include <functional>
#include <optional>
#include <string>

namespace flint {

struct StoredKey {
  // How the saved games spell it: the key itself ("Offline"), or for a family the pattern with
  // the name part in angle brackets ("GroundData<plot>", "<worker>Level").
  std::string name;
  // Whether its value is a whole number; otherwise it is a text (a date, a record, a list).
  bool number = true;
  // For a family, whether a stored key is one of it; empty for a single key.
  std::function<bool(const std::string& key)> family;
  // For a record or a list, why a stored text holds more than its reader reads (a list past its
  // room, a record past its bounds), or nothing when it fits: what an import refuses.
  std::function<std::optional<std::string>(const std::string& text)> check;

  bool Matches(const std::string& key) const { return family ? family(key) : key == name; }
};

}  // namespace flint
