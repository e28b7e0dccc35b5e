#pragma once
// A running animal of the hunt: it crosses the view right to left at its own speed.

#include "platform/core/Component.h"

namespace flint {

// Pooled: it goes back to its pool when it meets the obstacle past the left edge.
class GameAnimal : public fv::Component {
 public:
  const char* TypeName() const override { return "GameAnimal"; }
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(fv::Collider2D* other) override;

  // Where a run ends when nothing stops it: this far past the obstacle, so it always meets it.
  static constexpr float kRunPastObstacle = 2.0f;

  // Without a field to read, a run still ends well past any view.
  static constexpr float kNoObstacleEndX = -100.0f;

  float speed = 5;
  float minSpeed = 0, maxSpeed = 0;  // authored bounds, world units a second

 private:
  float endX_ = kNoObstacleEndX;  // where this run ends, read from the field when it starts
};

}  // namespace flint
