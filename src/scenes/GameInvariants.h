#pragma once
// The rules of the game's state that no sequence of taps, waits and restarts may break.

#include <string>
#include <vector>

namespace flint {

// Checked by a scenario's expect-invariants, after random play as much as after a scripted one.
class GameInvariants {
 public:
  // Appends one line for every broken rule: an item count below zero (held or stored), a
  // worker's vitality outside 0 .. its maximum (held or stored).
  static void Check(std::vector<std::string>& problems);
};

}  // namespace flint
