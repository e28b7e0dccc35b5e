#include "ui/DesktopKeys.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialRecord.h"
#include "ui/UIMainPanel.h"
#include "ui/UIPanel.h"

namespace flint {
namespace {

// The buttons a finger would use to leave a panel: its window's close button, or the back
// button a mini-game lays over the whole screen.
constexpr const char* kLeaveButtons[] = {"Window/CloseButton", "BackButton"};

bool Shown(const fv::Transform* t) {
  return t && t->gameObject()->activeInHierarchy();
}

// A panel that takes taps over all of the screen; floating tips and the like let them through.
bool TakesTaps(const fv::Transform* t) {
  const fv::Graphic* g = t->gameObject()->GetComponent<fv::Graphic>();
  return g && g->raycastTarget();
}

// A scaling panel whose window still grows: until it has opened it refuses to close.
bool Opening(const fv::Transform* panel) {
  const auto* p = panel->gameObject()->GetComponent<UIPanel>();
  return p && p->win && !p->isOpen && fv::Tween::IsTweening(p->win->gameObject());
}

}  // namespace

void DesktopKeys::Update() {
  if (fv::Transform* waiting = waitingBack_.get()) {
    // Closed meanwhile, or something came over it: the press is spent.
    if (!Shown(waiting) || !Listening() || TopPanel() != waiting) {
      waitingBack_.reset();
    } else if (!Opening(waiting)) {
      waitingBack_.reset();
      Leave(waiting);
    }
  }
  if (fv::Input::GetKeyDown(fv::KeyCode::Escape)) Back();
  for (int i = 0; i < 5; ++i)
    if (fv::Input::GetKeyDown(static_cast<fv::KeyCode>(static_cast<int>(fv::KeyCode::Alpha1) + i)))
      GoToArea(i);
}

bool DesktopKeys::Listening() const {
  if (!TutorialRecord::Completed().Has() || !mainPanel) return false;
  if (mainPanel->transitionLeft && Shown(mainPanel->transitionLeft->parent())) return false;
  if (mainPanel->warning && Shown(mainPanel->warning->transform())) return false;
  return true;
}

fv::Transform* DesktopKeys::TopPanel() const {
  if (!panels) return nullptr;
  const auto& list = panels->children();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    fv::Transform* panel = *it;
    if (!Shown(panel)) continue;
    for (const char* path : kLeaveButtons)
      if (Shown(panel->Find(path))) return panel;
    if (TakesTaps(panel)) return panel;
  }
  return nullptr;
}

fv::Button* DesktopKeys::GameBackButton() const {
  if (!mainScreen) return nullptr;
  for (fv::Transform* layer : mainScreen->children()) {
    fv::Transform* back = Shown(layer) ? layer->Find("BackButton") : nullptr;
    if (Shown(back))
      if (auto* b = back->gameObject()->GetComponent<fv::Button>()) return b;
  }
  return nullptr;
}

bool DesktopKeys::Back() {
  if (!Listening()) return false;
  fv::Transform* panel = TopPanel();
  if (!panel) {
    fv::Button* back = GameBackButton();
    if (!back || !back->IsInteractable()) return false;
    back->OnPointerClick({});
    return true;
  }
  if (Opening(panel)) {
    waitingBack_ = panel;
    return true;
  }
  return Leave(panel);
}

bool DesktopKeys::Leave(fv::Transform* panel) {
  for (const char* path : kLeaveButtons) {
    fv::Transform* t = panel->Find(path);
    fv::Button* b = Shown(t) ? t->gameObject()->GetComponent<fv::Button>() : nullptr;
    if (!b || !b->IsInteractable()) continue;
    b->OnPointerClick({});
    return true;
  }
  // A panel without a way out (the earnings of time away wait for their collect) stays.
  return false;
}

bool DesktopKeys::GoToArea(int index) {
  if (!Listening() || TopPanel()) return false;
  if (!mainPanel->btnList || !mainPanel->btnList->activeInHierarchy()) return false;
  if (index < 0 || index >= static_cast<int>(mainPanel->navList.size())) return false;
  NavigationBtn* nav = mainPanel->navList[static_cast<size_t>(index)];
  if (!nav) return false;
  nav->NavigationBtnOnclick();
  return true;
}

}  // namespace flint
