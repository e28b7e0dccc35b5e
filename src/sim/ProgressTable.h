#pragma once
// The simulator's table of a village's progress: one row a game minute, with every item count,
// building and worker level, the blessing and the tasks claimed so far.

#include <cstdint>
#include <set>
#include <string>

namespace flint {

// Reads the state of the running game into rows. The columns come from the content, so a new
// item or building shows up without touching this.
class ProgressTable {
 public:
  // The CSV header line, without the line break.
  std::string Header() const;
  // The row of game minute `minute`; `open` says whether the game was running through it.
  std::string Row(int64_t minute, bool open);

 private:
  // Claims seen so far ("CropsTaskData12/22/2026"): a claim stays stored for its day only.
  std::set<std::string> claimed_;
};

}  // namespace flint
