#pragma once
// A control that runs its handlers when tapped.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace fv {

class Graphic;

// A click is a press and a release over the same button while it is interactable. Its target
// graphic (by default the Graphic on the same object) shows the state: darkened or shrunk
// while pressed, washed to grey and dimmed while not interactable (itself or through a
// CanvasGroup), so a disabled button never looks like a darker live one.
class Button : public Component, public PointerHandler {
 public:
  enum class Transition { ColorTint, Scale, None };
  static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
  static constexpr Color kDisabledTint{0.85f, 0.85f, 0.85f, 1};
  static constexpr float kPressedScale = 0.95f;

  const char* TypeName() const override { return "Button"; }

  // Handlers run on every click, in the order added.
  UIEvent<> onClick;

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

  bool interactable_ = true;
  bool pressed_ = false;
  Transition transition_ = Transition::ColorTint;
  Ref<Graphic> target_;
  Vector3 restScale_{1, 1, 1};
};

}  // namespace fv
