#pragma once
// One tug scene: a caught animal on the rope, pulling away upwards while the player hauls.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class Animator;
class Transform;
}  // namespace fv

namespace flint {

// The pull point's local height is the tug: the animal climbs towards kEscapeHeight at its
// struggle speed, each haul moves it from where it is to kHaulDistance lower over kHaulSeconds
// (the animal does not climb meanwhile), and at or below kSecureHeight a haul secures it.
class Caught : public fv::Component {
 public:
  const char* TypeName() const override { return "Caught"; }
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

  // One haul; ignored once secured.
  void Tug();
  // The animal is the player's: one item, one step of the hunt task, the banner.
  void CaughtSuccess();
  // End of the capture animation.
  void CaughtResult();

  static constexpr float kEscapeHeight = 9.0f;
  static constexpr float kSecureHeight = 5.0f;
  static constexpr float kLowestHeight = 4.0f;
  static constexpr float kHaulDistance = 0.5f;
  static constexpr float kHaulSeconds = 0.5f;

  fv::Animator* animator = nullptr;
  fv::Transform* bone = nullptr;
  float minSpeed = 0, maxSpeed = 0;  // authored bounds of the struggle, local units a second
  float struggleSpeed = 0;
  fv::Vector3 oldPos{};
  bool isCaught = false;

 private:
  void SetHeight(float y);
  // The running haul: how far into its kHaulSeconds it is (negative while none runs), and the
  // heights it goes from and to. A new haul replaces it rather than adding a second move that
  // fights the first.
  float haulTime_ = -1;
  float haulFrom_ = 0, haulTo_ = 0;
};

}  // namespace flint
