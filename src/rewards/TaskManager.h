#pragma once
// The daily tasks: where gameplay reports progress, and the reminder badge on the main screen.

#include <optional>
#include <vector>

#include "ads/AdManager.h"
#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/time/DateTime.h"
#include "rewards/TaskType.h"

namespace fv {
class GameObject;
}

namespace flint {

class Task;

// Hears every rewarded advertisement watched to its reward, for the watch task.
class TaskManager : public Singleton<TaskManager>,
                    public Tool::IEventListener<RewardedAdEarnedEvent> {
 public:
  const char* TypeName() const override { return "TaskManager"; }
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnEvent(const RewardedAdEarnedEvent& e) override;

  // One qualifying action of `type`; dropped while the tutorial runs.
  void AddTaskProgress(TaskType type, int value);
  void ShowTaskTip(bool show);
  // The badge shows exactly while a shown task waits to be claimed.
  void VerTask();
  // Sets up every row for today. A day before the latest one the tasks were set up on is over:
  // its claims may be among the keys removed since, so its rows stay hidden.
  void InitTaskList();
  // When the local date has changed since the rows were set up, sets them up again for the
  // new day, exactly as a start on that day would; otherwise nothing.
  void JudgeDay();
  // Deletes the rows' progress and claim keys of days before today, which nothing reads again;
  // today's keys and every other key stay as they are.
  void RemovePastDays();

  // Entry k is the task of TaskType k.
  std::vector<Task*> taskList;
  fv::GameObject* taskTip = nullptr;

 private:
  // The latest day the tasks were set up on, as stored.
  static std::optional<fv::DateTime> LatestDay();
  // Whether `today` is before the latest day the tasks were set up on (the clock was moved
  // back); otherwise stores `today` as that day.
  static bool IsPlayedDay(fv::DateTime today);

  // The local date the rows were last set up for; none before the first set-up.
  std::optional<fv::DateTime> day_;
};

}  // namespace flint
