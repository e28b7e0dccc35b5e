#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace fv {

void Button::Awake() {
  if (!target_) target_ = gameObject()->GetComponent<Graphic>();
  ApplyLook();
}

void Button::SetInteractable(bool on) {
  interactable_ = on;
  if (!on) SetPressed(false);
  ApplyLook();
}

bool Button::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(this);
}

void Button::SetTransition(Transition t) {
  SetPressed(false);
  transition_ = t;
  ApplyLook();
}

void Button::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = target_.get()) {
    old->SetStateTint({});
    old->SetStateGrey(false);
  }
  target_ = g;
  ApplyLook();
}

void Button::OnDisable() {
  SetPressed(false);
  ApplyLook();
}

void Button::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  Transform* t = transform();
  if (transition_ == Transition::Scale && t) {
    // Shrink from and back to the scale the button had, so it composes with panel tweens
    // that set the scale while the button is up.
    if (pressed) {
      restScale_ = t->localScale();
      t->SetLocalScale(restScale_ * kPressedScale);
    } else {
      t->SetLocalScale(restScale_);
    }
  }
  pressed_ = pressed;
}

void Button::ApplyLook() {
  Graphic* g = target_.get();
  if (!g) return;
  const bool interactable = IsInteractable();
  g->SetStateGrey(!interactable);
  if (!interactable)
    g->SetStateTint(kDisabledTint);
  else if (pressed_ && transition_ == Transition::ColorTint)
    g->SetStateTint(kPressedTint);
  else
    g->SetStateTint({});
}

void Button::OnPointerDown(Vector2) {
  if (!IsInteractable()) return;
  SetPressed(true);
  ApplyLook();
}

void Button::OnPointerUp(Vector2) {
  SetPressed(false);
  ApplyLook();
}

void Button::OnPointerClick(Vector2) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace fv
