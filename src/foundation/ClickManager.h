#pragma once
// World taps: one place that finds the object under a new press and dispatches by its tag.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace fv {
class Collider2D;
}

namespace flint {

// Every frame: a new press that is not over the interface, a point query under it, and the
// module that owns the tapped object's tag decides what happens.
class ClickManager : public fv::Component {
 public:
  const char* TypeName() const override { return "ClickManager"; }
  void Update() override;

  // Runs the action for one tapped object.
  static void Dispatch(fv::GameObject* object);
  // The collider a finger at this world point means: the one whose picture is drawn in front
  // (a worker standing on a plot, not the plot), whatever the colliders' depths say.
  static fv::Collider2D* TopmostAt(fv::Vector2 world);
  // True when a tap on an object of this tag does something, so the object must stay reachable.
  static bool Acts(const std::string& tag);
};

}  // namespace flint
