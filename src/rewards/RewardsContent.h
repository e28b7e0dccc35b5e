#pragma once
// The daily tasks and the check-in days as authored in content/tasks.json and checkin.json.

#include <array>
#include <string>
#include <vector>

#include "rewards/CheckInStatus.h"
#include "rewards/TaskData.h"
#include "rewards/TaskType.h"

namespace flint {

// One authored task: its row's object name (the task part of its store keys), its picture, the
// translation name of its caption and its target and reward (shown with the reward item's icon).
struct TaskDef {
  std::string object;
  std::string icon;
  std::string caption;
  TaskData data;
};

// One authored check-in day: the item it pays and how many.
struct DailyRewardDef {
  ItemData* rewardItem = nullptr;
  int count = 0;
};

class RewardsContent {
 public:
  // Reads tasks.json (every task type exactly once) and checkin.json. Appends each fault.
  static bool Load(std::vector<std::string>& errors);
  static RewardsContent& Get();

  // Indexed by TaskType value.
  std::array<TaskDef, kTaskTypeCount> tasks{};
  // The check-in rows in day order; their number is the number of days the calendar shows.
  std::vector<DailyRewardDef> dailyRewards;

 private:
  static bool LoadDays(std::vector<std::string>& errors);
};

}  // namespace flint
