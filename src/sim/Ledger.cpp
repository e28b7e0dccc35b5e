/*
 * Turns snapshots of the item counts into income and spending per named activity. Begin and End
 * both compare the current counts with the last mark, book the difference to the activity that was
 * running, and set a new mark, so each change is booked once. Pending makes the same comparison
 * without booking or moving the mark.
 */
#include "sim/Ledger.h"

#include <algorithm>

#include "economy/EconomyContent.h"

namespace flint {
namespace {

// Changes made while the bot names nothing: the ones it did not foresee.
constexpr const char* kOther = "other";

void Add(LedgerAmounts& to, const std::string& item, int64_t amount) {
  if (item == "Meat")
    to.meat += amount;
  else if (item == "Wood")
    to.wood += amount;
  else if (item == "Stone")
    to.stone += amount;
  else
    to.items += amount;
}

// Lets the const getters return a reference for a name with nothing booked, without adding a map
// entry.
const LedgerAmounts kNothing;

}  // namespace

const std::vector<std::string>& Ledger::Sources() {
  static const std::vector<std::string> kSources = {
      "offline", "chest",  "yard",    "pen",  "farm", "tasks",    "checkin",
      "ads",     "seeker", "hunting", "fish", "food", "tutorial", kOther};
  return kSources;
}

const std::vector<std::string>& Ledger::Sinks() {
  static const std::vector<std::string> kSinks = {
      "FarmHouse",  "YardHouse", "PenHouse", "Planter", "SeekerVitality",
      "Woodcutter", "Miner",     "plots",    "altar",   "food",
      "sowing",     "pen",       "feeding",  kOther};
  return kSinks;
}

std::vector<int> Ledger::Counts() const {
  std::vector<int> counts;
  counts.reserve(EconomyContent::Get().items.size());
  for (const auto& item : EconomyContent::Get().items) counts.push_back(item->count);
  return counts;
}

void Ledger::Open() {
  mark_ = Counts();
}

void Ledger::Book(const std::string& activity) {
  const std::vector<int> now = Counts();
  const auto& items = EconomyContent::Get().items;
  // With no mark of matching size, as before the first Open, there is nothing to compare, so this
  // booking only sets the mark.
  if (mark_.size() != now.size()) mark_ = now;
  for (size_t i = 0; i < now.size(); ++i) {
    // Only the net change per item shows: 10 rising to 15 and falling to 12 between marks books an
    // income of 2 and no spending.
    const int64_t change = static_cast<int64_t>(now[i]) - mark_[i];
    if (change > 0) Add(income_[activity], items[i]->name(), change);
    if (change < 0) Add(spending_[activity], items[i]->name(), -change);
  }
  mark_ = now;
}

void Ledger::Begin(const std::string& activity) {
  // The outer activity gets its changes so far before the inner one starts; without this they
  // would be booked to the inner one.
  Book(stack_.empty() ? kOther : stack_.back());
  stack_.push_back(activity);
}

void Ledger::End() {
  if (stack_.empty()) return;
  Book(stack_.back());
  stack_.pop_back();
}

void Ledger::Move(const std::string& from, const std::string& to, const LedgerAmounts& amounts) {
  LedgerAmounts& a = income_[from];
  LedgerAmounts& b = income_[to];
  // Capped by what the source holds, so its income never goes below zero through a move: asking
  // for 50 meat of 30 moves 30.
  const LedgerAmounts moved{std::min(amounts.meat, a.meat), std::min(amounts.wood, a.wood),
                            std::min(amounts.stone, a.stone), std::min(amounts.items, a.items)};
  a.meat -= moved.meat;
  a.wood -= moved.wood;
  a.stone -= moved.stone;
  a.items -= moved.items;
  b.meat += moved.meat;
  b.wood += moved.wood;
  b.stone += moved.stone;
  b.items += moved.items;
}

const LedgerAmounts& Ledger::income(const std::string& source) const {
  auto it = income_.find(source);
  return it == income_.end() ? kNothing : it->second;
}

const LedgerAmounts& Ledger::spending(const std::string& sink) const {
  auto it = spending_.find(sink);
  return it == spending_.end() ? kNothing : it->second;
}

LedgerAmounts Ledger::Pending(bool rises) const {
  LedgerAmounts out;
  const std::vector<int> now = Counts();
  const auto& items = EconomyContent::Get().items;
  for (size_t i = 0; i < now.size() && i < mark_.size(); ++i) {
    const int64_t change = static_cast<int64_t>(now[i]) - mark_[i];
    if (rises ? change > 0 : change < 0) Add(out, items[i]->name(), rises ? change : -change);
  }
  return out;
}

}  // namespace flint
