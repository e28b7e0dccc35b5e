#pragma once
// What the daily tasks keep in the store, each day afresh: a row's progress and its state, under
// the row's name and the short date text of the local day, so a new day finds no key and starts
// every task again.

#include <string>
#include <vector>

#include "foundation/StoredKey.h"
#include "platform/store/StoredRecord.h"
#include "platform/store/StoredValue.h"
#include "rewards/TaskData.h"

namespace flint {

struct TaskRecord {
  // The row `task`'s progress on `day`; 0 while absent.
  static fv::StoredInt Progress(const std::string& task, const std::string& day) {
    return {task + day, 0};
  }
  // The row `task`'s state on `day`, record text of TaskData laid over the authored one.
  static fv::StoredRecord<TaskData> State(const std::string& task, const std::string& day) {
    return {task + "Data" + day, TaskData::Bounds()};
  }

  // The latest day the tasks were set up on, as ISO date text ("2026-12-24"): a day before it
  // is over, so a clock moved back cannot pay that day's tasks again.
  static fv::StoredText LatestDay() { return fv::StoredText("TaskDay"); }

  // Needs the content loaded: the families are named after its task rows.
  static std::vector<StoredKey> Keys();
};

}  // namespace flint
