#include "rewards/UITaskPanel.h"

#include <cmath>

#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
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
  bool empty = true;
  for (Task* task : taskList)
    if (task && task->gameObject()->activeSelf()) empty = false;
  ShowEmpty(empty);
}

void UITaskPanel::LateUpdate() {
  // The note shows the moment the last claimed row has slid away, not at the next opening, and
  // goes again when a new day brings the rows back while the panel is open.
  const bool empty = PlaceRows() == 0;
  if (noTask && noTask->activeSelf() != empty) ShowEmpty(empty);
  if (!empty || !backText) return;
  // Written when the shown minute (or, in the last hour, second) changes, not every frame.
  const fv::DateTime now = fv::Clock::Now();
  const double left = std::ceil((now.Date().AddDays(1) - now).TotalSeconds());
  if (left == shownBack_) return;
  shownBack_ = left;
  backText->SetText(fv::TranslationService::Format("TasksBackIn", "New tasks in {0}",
                                                   Common::DurationText(left)));
}

void UITaskPanel::ShowEmpty(bool empty) {
  if (noTask && noTask->activeSelf() != empty) noTask->SetActive(empty);
  if (auto* window = dynamic_cast<fv::RectTransform*>(win))
    window->SetSizeDelta({window->sizeDelta().x, empty ? kEmptyHeight : kFullHeight});
  shownBack_ = -1;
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
