/*
 * Describes the daily tasks' store keys for callers that hold only a key's text: one fixed key and
 * two families, each recognised by matching task name, infix and date.
 */
#include "rewards/TaskRecord.h"

#include <string_view>

#include "platform/store/RecordBounds.h"
#include "platform/time/Culture.h"
#include "rewards/RewardsContent.h"

namespace flint {
namespace {

// Whether `key` is a task row's name, then `infix`, then a short date some culture reads.
bool OfTaskDay(const std::string& key, std::string_view infix) {
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    if (task.object.empty() || !key.starts_with(task.object)) continue;
    std::string_view rest = std::string_view(key).substr(task.object.size());
    if (!rest.starts_with(infix)) continue;
    rest.remove_prefix(infix.size());
    // For a row named WatchTask and the infix "Data", the key "WatchTaskData12/24/2026" leaves
    // "12/24/2026" here. No reading means trying the next task, because one row's name may begin
    // another's.
    if (!fv::Culture::ShortDateReadings(std::string(rest)).empty()) return true;
  }
  return false;
}

}  // namespace

std::vector<StoredKey> TaskRecord::Keys() {
  return {{LatestDay().key(), false},
          {"<task><date>", true, [](const std::string& key) { return OfTaskDay(key, ""); }},
          {"<task>Data<date>", false, [](const std::string& key) { return OfTaskDay(key, "Data"); },
           [](const std::string& text) { return fv::CheckRecordText(text, TaskData::Bounds()); }}};
}

}  // namespace flint
