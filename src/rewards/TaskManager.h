#pragma once
// The daily tasks: where gameplay reports progress, and the reminder badge on the main screen.

#include <vector>

#include "foundation/Singleton.h"
#include "foundation/TaskType.h"

namespace fv {
class GameObject;
}

namespace flint {

class Task;

class TaskManager : public Singleton<TaskManager> {
 public:
  const char* TypeName() const override { return "TaskManager"; }
  void Start() override;

  // One qualifying action of `type`; dropped while the tutorial runs.
  void AddTaskProgress(TaskType type, int value);
  void ShowTaskTip(bool show);
  // The badge shows exactly while a shown task waits to be claimed.
  void VerTask();
  void InitTaskList();

  // Entry k is the task of TaskType k.
  std::vector<Task*> taskList;
  fv::GameObject* taskTip = nullptr;
};

}  // namespace flint
