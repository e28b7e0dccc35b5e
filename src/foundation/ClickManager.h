#pragma once
// World taps: one place that finds the object under a new press and dispatches by its tag.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace flint {

// Every frame: a new press that is not over the interface, a point query under it, and the
// tapped object's tag decides what happens.
class ClickManager : public fv::Component {
 public:
  const char* TypeName() const override { return "ClickManager"; }
  void Update() override;

  // Runs the action for one tapped object.
  static void Dispatch(fv::GameObject* object);
};

}  // namespace flint
