/*
 * Turns the authored task and check-in lists into one shared content object, resolving reward
 * names to catalogue items on the way. The items come from EconomyContent, so they have to be
 * loaded before Load runs. A fault in an entry is recorded and reading goes on, so one run can
 * report several. LoadDays rebuilds its list from empty, while tasks go into fixed slots by type.
 */
#include "rewards/RewardsContent.h"

#include <set>

#include "economy/EconomyContent.h"
#include "foundation/ContentReader.h"

namespace flint {
namespace {

// The index that r.Enum gives into this list is used as the TaskType value, so the names have to
// stay in enum order.
const std::vector<std::string> kTaskTypes(kTaskTypeNames.begin(), kTaskTypeNames.end());

}  // namespace

RewardsContent& RewardsContent::Get() {
  static RewardsContent content;
  return content;
}

bool RewardsContent::Load(std::vector<std::string>& errors) {
  RewardsContent& c = Get();
  // Read first and combined last, so faults in checkin.json do not keep tasks.json from being
  // checked.
  const bool days = LoadDays(errors);
  return ContentReader::Read(
             "tasks.json", errors,
             [&](ContentReader& r) {
               const auto& list = r.Array(r.root(), "", "tasks");
               std::set<int> seen;
               std::set<std::string> objects;
               for (size_t i = 0; i < list.size(); ++i) {
                 const std::string where = "tasks[" + std::to_string(i) + "]";
                 const auto& o = list[i];
                 const int type = r.Enum(o, where, "type", kTaskTypes);
                 TaskDef def;
                 def.object = r.Text(o, where, "object");
                 def.icon = r.Text(o, where, "icon");
                 def.caption = r.Text(o, where, "caption");
                 def.data.MaxProgress = r.Int(o, where, "MaxProgress");
                 def.data.RewardCount = r.Int(o, where, "RewardCount");
                 const std::string reward = r.Text(o, where, "RewardItem");
                 def.data.RewardItem = EconomyContent::Get().FindItem(reward);
                 if (!def.data.RewardItem && !reward.empty())
                   r.Fail(where + ".RewardItem", "no item named \"" + reward + "\" in items.json");
                 // A target of 0 would count as reached at progress 0, making the task claimable
                 // without any action.
                 if (def.data.MaxProgress <= 0) r.Fail(where + ".MaxProgress", "must be above 0");
                 // Store keys start with the object name, so two tasks with the same one would
                 // share their progress.
                 if (!objects.insert(def.object).second)
                   r.Fail(where + ".object", "\"" + def.object + "\" appears twice");
                 // A bad type has no slot to go to; leaving only now lets faults in the other
                 // fields be listed too.
                 if (type < 0 || type >= kTaskTypeCount) continue;
                 if (!seen.insert(type).second)
                   r.Fail(where + ".type",
                          kTaskTypes[static_cast<size_t>(type)] + " appears twice");
                 c.tasks[static_cast<size_t>(type)] = def;
               }
               for (int t = 0; t < kTaskTypeCount; ++t)
                 if (!seen.count(t))
                   r.Fail("tasks", "no task of type " + kTaskTypes[static_cast<size_t>(t)]);
             }) &&
         days;
}

bool RewardsContent::LoadDays(std::vector<std::string>& errors) {
  RewardsContent& c = Get();
  c.dailyRewards.clear();
  return ContentReader::Read("checkin.json", errors, [&](ContentReader& r) {
    const auto& list = r.Array(r.root(), "", "days");
    if (list.empty()) r.Fail("days", "needs at least one day");
    // Rows past the cycle's length could never be the current day.
    if (list.size() > static_cast<size_t>(kCheckInCycleDays))
      r.Fail("days", "more than " + std::to_string(kCheckInCycleDays) + " days in one cycle");
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "days[" + std::to_string(i) + "]";
      DailyRewardDef def;
      const std::string item = r.Text(list[i], where, "rewardItem");
      def.rewardItem = EconomyContent::Get().FindItem(item);
      if (!def.rewardItem)
        r.Fail(where + ".rewardItem", "no item named \"" + item + "\" in items.json");
      def.count = r.Int(list[i], where, "count");
      if (def.count <= 0) r.Fail(where + ".count", "must be above 0");
      // Added even when a fault was recorded, so a row's index still equals its day.
      c.dailyRewards.push_back(def);
    }
  });
}

}  // namespace flint
