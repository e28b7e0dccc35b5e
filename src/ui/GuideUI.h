#pragma once
// A tutorial marker: an interface rectangle standing over a world object, a step's target.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fv {
class Transform;
}

namespace flint {

// Its parent fills the canvas. Placed before its first frame and again whenever its step runs, so a
// step that follows a camera move finds its object where the camera now shows it.
class GuideUI : public fv::Component {
 public:
  const char* TypeName() const override { return "GuideUI"; }
  void Start() override { Reset(); }

  // Re-places the marker over its world object; nothing once the tutorial is completed.
  void Reset();

  fv::Ref<fv::Transform> target;
};

}  // namespace flint
