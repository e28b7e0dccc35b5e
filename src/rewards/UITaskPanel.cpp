#include "rewards/UITaskPanel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Task.h"
#include "rewards/TaskManager.h"

namespace flint {

void UITaskPanel::Active() {
  OpenPlain("Active", 0.5f);
  // After the rows have woken: a claimable row lights the badge as it becomes active, and the
  // badge is a reminder for while the panel is closed.
  if (TaskManager* m = TaskManager::Instance()) m->ShowTaskTip(false);
}

void UITaskPanel::UnActive() {
  ClosePlain();
  if (TaskManager* m = TaskManager::Instance()) m->VerTask();
}

void UITaskPanel::OnEnable() {
  ShowNoTask();
  PlaceRows();
}

void UITaskPanel::ShowNoTask() {
  if (!noTask) return;
  noTask->SetActive(true);
  for (Task* task : taskList) {
    if (task && task->gameObject()->activeSelf()) {
      noTask->SetActive(false);
      return;
    }
  }
}

void UITaskPanel::LateUpdate() {
  // Rows only leave while the panel is open, so the note only ever needs turning on: the moment
  // the last claimed row has slid away, not at the next opening.
  if (PlaceRows() == 0 && noTask && !noTask->activeSelf()) noTask->SetActive(true);
}

int UITaskPanel::PlaceRows() {
  // The list has no layout of its own: shown rows close ranks in sibling order, so a claimed
  // row leaves no gap and a claimable row moved first is drawn first. Only y is set, since x
  // belongs to the claimed row's slide.
  if (taskList.empty() || !taskList.front()) return 0;
  fv::Transform* list = taskList.front()->transform()->parent();
  if (!list) return 0;
  int shown = 0;
  float y = kFirstRowY;
  for (fv::Transform* row : list->children()) {
    if (!row->gameObject()->activeSelf() || !row->gameObject()->GetComponent<Task>()) continue;
    if (auto* rect = dynamic_cast<fv::RectTransform*>(row)) {
      fv::Vector2 p = rect->anchoredPosition();
      if (p.y != y) rect->SetAnchoredPosition({p.x, y});
    }
    y -= kRowSpacing;
    ++shown;
  }
  return shown;
}

}  // namespace flint
