#pragma once
// The daily tasks as authored in content/tasks.json.

#include <array>
#include <string>
#include <vector>

#include "foundation/TaskType.h"
#include "rewards/TaskData.h"

namespace flint {

// One authored task: its row's object name (the task part of its store keys), its picture, the
// translation name of its caption and its target and reward (shown with the reward item's icon).
struct TaskDef {
  std::string object;
  std::string icon;
  std::string caption;
  TaskData data;
};

class RewardsContent {
 public:
  // Reads tasks.json; every task type must appear exactly once. Appends each fault.
  static bool Load(std::vector<std::string>& errors);
  static RewardsContent& Get();

  // Indexed by TaskType value.
  std::array<TaskDef, kTaskTypeCount> tasks{};
};

}  // namespace flint
