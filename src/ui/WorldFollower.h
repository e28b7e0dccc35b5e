#pragma once
// Keeps an interface element over a world object as the camera moves.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fv {
class Transform;
}

namespace flint {

// Placed on a canvas element whose parent fills the canvas: every frame it sits at the canvas
// position of its target plus an offset in world units, so labels travel with the village. It
// shrinks to nothing while its target is scaled to nothing.
class WorldFollower : public fv::Component {
 public:
  const char* TypeName() const override { return "WorldFollower"; }
  void LateUpdate() override;

  fv::Ref<fv::Transform> target;
  fv::Vector2 worldOffset{};
};

}  // namespace flint
