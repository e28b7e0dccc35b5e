#pragma once
// A control that runs its handlers when tapped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace fv {

class Graphic;

// A click is a press and a release over the same button while it is interactable. Its target
// graphic (by default the Graphic on the same object) shows the state: darkened while pressed,
// washed to grey and dimmed while not interactable (itself or through a CanvasGroup), so a
// disabled button never looks like a darker live one. Pressed, a button sinks a little and
// springs back with a small overshoot when let go; a press on a button that is itself not
// interactable shakes it and is reported, so the game can say why. Each of these movements
// ends by itself in a fraction of a second, and none runs while nothing is pressed.
class Button : public Component, public PointerHandler {
 public:
  enum class Transition { ColorTint, Scale, None };
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabledTint{0.85f, 0.85f, 0.85f, 1};
  // The sink of a press and the spring back, as a share of the button's scale and in seconds.
  static constexpr float kPressedScale = 0.92f;
  static constexpr float kSinkSeconds = 0.06f;
  static constexpr float kSpringSeconds = 0.25f;
  // The shake of a refused press: this many canvas units each way, over this long.
  static constexpr float kShakeUnits = 12.0f;
  static constexpr float kShakeSeconds = 0.32f;
  static constexpr int kShakeSwings = 3;

  const char* TypeName() const override { return "Button"; }

  // Handlers run on every click, in the order added.
  UIEvent<> onClick;
  // Handlers run when a press lands on the button while it is itself not interactable (a
  // price the player cannot pay, a task not done yet); not while a group above holds it.
  UIEvent<> onRefused;
  // Whether presses sink the button (Scale transition: the only look of a press).
  bool sinks = true;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable itself and under no non-interactable CanvasGroup.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void SetTransition(Transition t);
  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override { ApplyLook(); }
  void OnPointerDown(Vector2 screen) override;
  void OnPointerUp(Vector2 screen) override;
  void OnPointerClick(Vector2 screen) override;

 private:
  void ApplyLook();
  void SetPressed(bool pressed);
  // Puts the button back at rest from a sink or a shake, at once.
  void Settle();
  void Shake();

  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> target_;
  // The scale and place the button rests at while it sinks or shakes.
  Vector3 restScale_{1, 1, 1};
  Vector3 restPosition_{};
  TweenHandle motion_;    // the sink, the spring back or the shake
  bool sunk_ = false;     // a sink or its spring back is under way
  bool shaking_ = false;  // a refusal's shake is under way
};

}  // namespace fv
