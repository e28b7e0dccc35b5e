#pragma once
// One daily task's target, reward and state today; also its stored record text.

#include "platform/store/JsonUtil.h"
#include "rewards/TaskStatus.h"

namespace flint {

class ItemData;

// Authored target and reward; Progress and Status change through the day.
struct TaskData {
  int Progress = 0;
  int MaxProgress = 1;
  ItemData* RewardItem = nullptr;
  int RewardCount = 0;
  TaskStatus Status = TaskStatus::Uncompleted;

  // Pays the reward: resources to their counters, other items to the stock.
  void GetReward() const;
  // Its stored text: five flat members, with room for a few more another version may add.
  static fv::RecordBounds Bounds() { return {16, 512, 128, 1}; }
};

// The record text lists the fields in declaration order. The reward item is written as its
// name, which identifies it across restarts; reading keeps the authored item, so a stored
// record can never swap the reward for another one.
void to_json(fv::Json& j, const TaskData& d);
void from_json(const fv::Json& j, TaskData& d);

}  // namespace flint
