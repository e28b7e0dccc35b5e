#pragma once
// The spear of the fishing game: dragged along a line above the water, released to strike.

#include "platform/core/Component.h"

namespace fv {
class Animator;
class Template;
class Transform;
}  // namespace fv

namespace flint {

// Idle → dragged (a press on the spear) → striking (the release) → idle (the strike's end).
// The strike animation holds the collider tagged "Fork" that touches fish and calls PlaySound
// and Harvest. Every release ends the drag, and turning the spear off forgets any drag or
// strike, so a game left mid-strike never leaves one stuck.
class Fork : public fv::Component {
 public:
  const char* TypeName() const override { return "Fork"; }
  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  // Ready for the next strike: shown, no strike under way.
  void SetReady();
  // The strike's end: the caught fish fly to the creel.
  void Harvest();
  // The strike's splash.
  void PlaySound();

  static constexpr float kLineY = -30.0f;
  static constexpr float kEdgeMargin = 1.0f;

  const fv::Template* fishUI = nullptr;
  fv::Transform* model = nullptr;  // the spear head; caught fish ride on it
  fv::Animator* ani = nullptr;
  bool isMouseDown = false;
  bool isAction = false;
  bool isThrow = false;

 private:
  void FollowPointer();
};

}  // namespace flint
