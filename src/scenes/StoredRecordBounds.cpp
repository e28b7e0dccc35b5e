#include "scenes/StoredRecordBounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "altar/Sacrifice.h"
#include "economy/Dictionary.h"
#include "economy/EconomyContent.h"
#include "farming/GroundData.h"
#include "farming/SeedSeekerNPC.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "rewards/RewardsContent.h"
#include "rewards/TaskData.h"

namespace flint {
namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The bounds the module reading `key` holds it to; nothing for keys that hold no record.
std::optional<fv::RecordBounds> BoundsOf(const std::string& key) {
  if (key == Dictionary::Husbandry)
    return LivestockListBounds(
        HusbandryManager::RoomAtTop(EconomyContent::Get().Building(HusbandryContent::Get().house)));
  if (key == Dictionary::GetSeeds) return SeedSeekerNPC::StoredFinds().bounds();
  if (key == "RandomSacrifice") return Sacrifice::Bounds();
  if (key.starts_with("GroundData") && AllDigits(key.substr(10))) return GroundData::Bounds();
  // A task's record: its row's name, "Data", then the day's date.
  for (const TaskDef& task : RewardsContent::Get().tasks)
    if (!task.object.empty() && key.starts_with(task.object + "Data")) return TaskData::Bounds();
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckStoredValue(const fv::StoreEntry& entry) {
  const std::string* text = std::get_if<std::string>(&entry.value);
  if (!text) return std::nullopt;
  if (entry.key == "CheckInArray") {
    const size_t days = RewardsContent::Get().dailyRewards.size();
    const size_t flags = static_cast<size_t>(std::count(text->begin(), text->end(), '|')) + 1;
    if (flags > days)
      return fmt::format("holds {} check-in days, and the calendar has {}", flags, days);
    return std::nullopt;
  }
  if (std::optional<fv::RecordBounds> bounds = BoundsOf(entry.key))
    return fv::CheckRecordText(*text, *bounds);
  return std::nullopt;
}

}  // namespace flint
