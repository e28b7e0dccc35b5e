#pragma once
// One fish of the fishing game, handed out by its pool.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class Animator;
class AnimatorController;
}  // namespace fv

namespace flint {

// Swims from target to target until the spear touches it; then it rides on the spear head for
// half a second and goes back to the pool, which is when it counts as a fish in the stock.
class GameFish : public fv::Component {
 public:
  const char* TypeName() const override { return "GameFish"; }
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(fv::Collider2D* other) override;

  // Leaves the spear: credits the fish and returns to the pool.
  void Remove();
  // A random point of the water within the view, and the fish turned towards it.
  void NewTarget();

  static constexpr float kRideSeconds = 0.5f;
  static constexpr float kArriveDistance = 1.0f;
  static constexpr float kTargetBeyondEdge = 4.0f;
  // The highest a fish swims: just under the water line, which tall screens see well below
  // the top of their view.
  static constexpr float kWaterTopY = -32.0f;

  fv::Animator* ani = nullptr;
  float speed = 5.0f;  // world units a second
  fv::Vector3 dir{};   // the current target point
  bool isCaught = false;
  float timer = 0;  // seconds since the catch
  // The looks a fish may wear, one picked each time it is handed out.
  std::vector<std::shared_ptr<const fv::AnimatorController>> looks;
};

}  // namespace flint
