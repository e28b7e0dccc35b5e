/*
 * Turns pointer events into a button's look, motion and handlers. Press and release go through
 * SetPressed, which tweens the scale, and a press the button itself refuses goes through Shake,
 * which tweens the position. Both motions share one tween handle, with flags telling which rest
 * value Settle must restore. ApplyLook derives grey and tint from the current state, so it can be
 * called again at no risk of drift.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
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
  // Released under the old transition: with sinks off, leaving Scale first would make SetPressed
  // return before the spring back.
  SetPressed(false);
  transition_ = t;
  ApplyLook();
}

void Button::SetTargetGraphic(Graphic* g) {
  // ApplyLook writes only to the current target, so the old graphic would keep its last tint and
  // grey.
  if (Graphic* old = target_.get()) {
    old->SetStateTint({});
    old->SetStateGrey(false);
  }
  target_ = g;
  ApplyLook();
}

void Button::OnDisable() {
  SetPressed(false);
  // Ends the spring back that the release may just have started and writes the rest scale at once.
  Settle();
  ApplyLook();
}

void Button::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Transform* t = transform();
  if (!t || !(sinks || transition_ == Transition::Scale)) return;
  Ref<Button> self(this);
  if (pressed) {
    // Something else animating the scale (a claim button's pulse) keeps it; the tint still
    // shows the press.
    if (!sunk_ && Tween::IsTweening(gameObject())) return;
    // Read only at rest. A second press during the spring back would otherwise take a partly sunk
    // scale as rest: from 0.92 it would sink to about 0.85, and the button would shrink with each
    // quick tap.
    if (!sunk_) restScale_ = t->localScale();
    sunk_ = true;
    motion_.Kill();
    motion_ = Tween::Scale(t, restScale_ * kPressedScale, kSinkSeconds).SetTarget(gameObject());
  } else if (sunk_) {
    motion_.Kill();
    motion_ = Tween::Scale(t, restScale_, kSpringSeconds)
                  .SetEase(Ease::OutBack)
                  .SetTarget(gameObject())
                  .OnComplete([self] {
                    // A killed tween skips this, so sunk_ stays true when a new press interrupts
                    // the spring.
                    if (self) self->sunk_ = false;
                  });
  }
}

void Button::Settle() {
  Transform* t = transform();
  if (!t || (!sunk_ && !shaking_)) return;
  motion_.Kill();
  if (sunk_) t->SetLocalScale(restScale_);
  if (shaking_) t->SetLocalPosition(restPosition_);
  sunk_ = shaking_ = false;
}

void Button::Shake() {
  Transform* t = transform();
  if (!t) return;
  // Back at rest first, or a repeated refusal would record a mid-swing position as the rest
  // position.
  if (sunk_ || shaking_) Settle();
  restPosition_ = t->localPosition();
  shaking_ = true;
  Ref<Button> self(this);
  const Vector3 rest = restPosition_;
  // A swing that dies down: sin over the swings, scaled by what is left of the time.
  motion_ = Tween::Value<float>(0.0f, 1.0f, kShakeSeconds,
                                [self, rest](float f) {
                                  if (!self) return;
                                  // With 3 swings, f = 0.25 gives sin(1.5 pi) = -1, and 0.75 of 12
                                  // units is left: 9 units to the left.
                                  const float swing = std::sin(f * kShakeSwings * 2 * 3.14159265f);
                                  self->transform()->SetLocalPosition(
                                      {rest.x + swing * (1 - f) * kShakeUnits, rest.y, rest.z});
                                })
                .SetEase(Ease::Linear)
                .SetTarget(gameObject())
                .OnComplete([self, rest] {
                  if (!self) return;
                  self->transform()->SetLocalPosition(rest);
                  self->shaking_ = false;
                });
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
  if (!IsInteractable()) {
    // Refused by itself, not held by a group (a panel on its way in or out, the tutorial).
    if (!interactable_ && CanvasGroup::AllowsInteraction(this) && isActiveAndEnabled()) {
      Shake();
      onRefused.Invoke();
    }
    return;
  }
  SetPressed(true);
  ApplyLook();
}

void Button::OnPointerUp(Vector2) {
  SetPressed(false);
  ApplyLook();
}

void Button::OnPointerClick(Vector2) {
  // Checked again because the state may have changed since the press.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace fv
