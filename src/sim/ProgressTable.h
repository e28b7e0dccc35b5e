#pragma once
// The simulator's table of a village's progress: one row a game minute, with every item count,
// building, worker and plot level, the workers' vitality, the blessing, the tasks claimed so far,
// and the income of each source and the spending of each sink up to that minute.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace flint {

class Ledger;

// Reads the state of the running game into rows. The columns come from the content, so a new
// item or building shows up without touching this.
class ProgressTable {
 public:
  explicit ProgressTable(const Ledger& ledger) : ledger_(ledger) {}
  // The CSV header line, without the line break.
  std::string Header() const;
  // The row of game minute `minute`; `open` says whether the game was running through it.
  std::string Row(int64_t minute, bool open);

 private:
  const Ledger& ledger_;
  // Claims seen so far ("CropsTaskData12/22/2026"): a claim stays stored for its day only.
  std::set<std::string> claimed_;
  std::vector<int> plots_;
  std::map<std::string, int> vitality_;
};

}  // namespace flint
