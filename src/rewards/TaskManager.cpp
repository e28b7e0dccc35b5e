#include "rewards/TaskManager.h"

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "rewards/Task.h"

namespace flint {

void TaskManager::Start() {
  InitTaskList();
  VerTask();
}

void TaskManager::AddTaskProgress(TaskType type, int value) {
  if (!GameManager::isCompletedGuide) return;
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

void TaskManager::InitTaskList() {
  for (Task* task : taskList)
    if (task) task->InitTask();
}

}  // namespace flint
