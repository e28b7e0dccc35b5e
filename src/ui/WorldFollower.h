#pragma once
// Keeps an interface element over a world object as the camera moves.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fv {
class RectTransform;
class Transform;
}  // namespace fv

namespace flint {

// Placed on a canvas element whose parent fills the canvas: every frame it sits at the canvas
// position of its target plus an offset in world units, so labels travel with the village. It
// shrinks to nothing while its target is scaled to nothing.
class WorldFollower : public fv::Component {
 public:
  const char* TypeName() const override { return "WorldFollower"; }
  void LateUpdate() override;

  // The position over `world` on a canvas of `canvasSize` units that covers the screen.
  static fv::Vector2 WorldToCanvas(fv::Vector3 world, fv::Vector2 canvasSize);

  fv::Ref<fv::Transform> target;
  fv::Vector2 worldOffset{};

 private:
  const fv::Transform* parentSeen_ = nullptr;
  const fv::RectTransform* canvas_ = nullptr;
};

}  // namespace flint
