#include "rewards/TaskManager.h"

#include <algorithm>

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "rewards/Task.h"
#include "rewards/TaskRecord.h"

namespace flint {

void TaskManager::OnEnable() {
  Tool::EventRegister::EventStartListening<RewardedAdEarnedEvent>(this);
}

void TaskManager::OnDisable() {
  Tool::EventRegister::EventStopListening<RewardedAdEarnedEvent>(this);
}

void TaskManager::OnEvent(const RewardedAdEarnedEvent&) {
  AddTaskProgress(TaskType::WatchTask, 1);
}

void TaskManager::Start() {
  RemovePastDays();
  InitTaskList();
  VerTask();
}

void TaskManager::Update() {
  // Also while nothing happens: yesterday's claimable task must not keep the badge lit.
  JudgeDay();
}

void TaskManager::JudgeDay() {
  if (!day_ || fv::Clock::Now().Date() == *day_) return;
  fv::Log::Info("a new day began while playing; the daily tasks start afresh");
  // In their first order, so each row lands on its own place again.
  std::vector<Task*> rows;
  for (Task* task : taskList)
    if (task) rows.push_back(task);
  std::sort(rows.begin(), rows.end(),
            [](const Task* a, const Task* b) { return a->homeIndex() < b->homeIndex(); });
  for (Task* task : rows) task->StartNewDay();
  RemovePastDays();
  InitTaskList();
  VerTask();
}

void TaskManager::RemovePastDays() {
  const fv::DateTime today = fv::Clock::Now().Date();
  // Read before today's set-up stores today.
  const std::optional<fv::DateTime> lastPlayed = LatestDay();
  std::vector<std::string> gone;
  for (const fv::StoreEntry& entry : fv::Store::Backend().Entries())
    for (const Task* task : taskList)
      if (task && Task::IsKeyOfEarlierDay(task->gameObject()->name(), entry, today, lastPlayed)) {
        gone.push_back(entry.key);
        break;
      }
  for (const std::string& key : gone) fv::Store::DeleteKey(key);
  if (!gone.empty()) fv::Log::Info("removed {} task keys of earlier days", gone.size());
}

void TaskManager::AddTaskProgress(TaskType type, int value) {
  if (!GameManager::isCompletedGuide) return;
  // A progress step in the first frame after midnight counts for the new day, not the old.
  JudgeDay();
  const int index = static_cast<int>(type);
  if (index < 0 || index >= static_cast<int>(taskList.size()) ||
      !taskList[static_cast<size_t>(index)])
    return;
  taskList[static_cast<size_t>(index)]->AddProgress(value);
}

void TaskManager::ShowTaskTip(bool show) {
  if (taskTip) taskTip->SetActive(show);
}

void TaskManager::VerTask() {
  ShowTaskTip(false);
  for (Task* task : taskList) {
    if (task && task->gameObject()->activeSelf() &&
        task->taskData.Status == TaskStatus::Completed) {
      ShowTaskTip(true);
      return;
    }
  }
}

std::optional<fv::DateTime> TaskManager::LatestDay() {
  const fv::StoredText latest = TaskRecord::LatestDay();
  if (!latest.Has()) return std::nullopt;
  return fv::DateTime::ParseIso(latest.Get());
}

bool TaskManager::IsPlayedDay(fv::DateTime today) {
  // A clock moved back to a day whose keys went when a later day began would find its tasks
  // unclaimed, and pay them again at every move back; like the time away, a day is paid once.
  const std::optional<fv::DateTime> latest = LatestDay();
  if (latest && *latest > today) return true;
  if (!latest || *latest < today) TaskRecord::LatestDay().Set(today.ToIso().substr(0, 10));
  return false;
}

void TaskManager::InitTaskList() {
  day_ = fv::Clock::Now().Date();
  const bool over = IsPlayedDay(*day_);
  if (over) fv::Log::Info("the clock is before a day already played; today's tasks are over");
  for (Task* task : taskList)
    if (task) {
      task->InitTask();
      if (over) task->EndDay();
    }
}

}  // namespace flint
