#pragma once
// The six daily tasks and the state of each one today.

namespace flint {

// Also the index of the task's row in TaskManager::taskList.
enum class TaskType {
  LoginTask = 0,
  CropsTask = 1,
  HuntTask = 2,
  FishTask = 3,
  FoodTask = 4,
  WatchTask = 5
};

inline constexpr int kTaskTypeCount = 6;

}  // namespace flint
