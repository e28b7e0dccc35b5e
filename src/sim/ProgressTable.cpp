/*
 * Turns the running game's state into CSV text, one line per call and without line breaks. Header
 * and Row walk the same content lists in the same order, so a column added, moved or dropped in
 * one needs the same change in the other. Row also remembers claims between calls, so one table
 * has to serve a whole run.
 */
#include "sim/ProgressTable.h"

#include <fmt/format.h>

#include "altar/Bless.h"
#include "economy/EconomyContent.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/RewardsContent.h"

namespace flint {

std::string ProgressTable::Header() const {
  std::string header = "minute,open";
  for (const auto& item : EconomyContent::Get().items) header += "," + item->name();
  for (const auto& [object, data] : EconomyContent::Get().buildings) header += "," + object;
  for (const auto& [object, data] : EconomyContent::Get().workers) header += "," + object + "Level";
  header += ",blessing,tasksClaimed";
  return header;
}

std::string ProgressTable::Row(int64_t minute, bool open) {
  std::string row = fmt::format("{},{}", minute, open ? 1 : 0);
  // The live counts: the counters show these, and they are what the store holds.
  for (const auto& item : EconomyContent::Get().items) row += fmt::format(",{}", item->count);
  // A level is stored once bought; a building or worker never bought is at level 1.
  for (const auto& [object, data] : EconomyContent::Get().buildings)
    row += fmt::format(",{}", fv::Store::GetInt(object, 1));
  for (const auto& [object, data] : EconomyContent::Get().workers)
    row += fmt::format(",{}", fv::Store::GetInt(object + "Level", 1));

  // -1 means no blessing is set; if several objects have one, the last found wins.
  int blessing = -1;
  for (const Bless* bless : fv::SceneManager::FindObjectsOfType<Bless>(true))
    if (bless->nowBlessType) blessing = static_cast<int>(*bless->nowBlessType);
  row += fmt::format(",{}", blessing);

  // Only the current day's keys are looked up, so a claim counts only if a row is written on its
  // day. The set keeps repeats out: two tasks claimed one day and one the next give 3, however
  // many rows saw them.
  const std::string today = fv::Culture::FormatShortDate(fv::Clock::Now());
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    std::string key = task.object + "Data" + today;
    if (fv::Store::HasKey(key)) claimed_.insert(std::move(key));
  }
  row += fmt::format(",{}", claimed_.size());
  return row;
}

}  // namespace flint
