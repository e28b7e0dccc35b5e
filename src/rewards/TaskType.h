#pragma once
// The six daily tasks and the state of each one today.

#include <array>
#include <string_view>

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

// The value names in value order, as content files and store keys spell them.
inline constexpr std::array<std::string_view, kTaskTypeCount> kTaskTypeNames = {
    "LoginTask", "CropsTask", "HuntTask", "FishTask", "FoodTask", "WatchTask"};

}  // namespace flint
