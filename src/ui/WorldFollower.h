#pragma once
// Keeps an interface element over a world object as the camera moves.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fv {
class RectTransform;
class Transform;
class SpriteRenderer;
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
  // Above 0, the element is this many world units wide on every screen: a label that must fit
  // over its world object (a plot) shrinks with the world on a tall phone, where the camera
  // shows more of it and each unit takes fewer canvas units.
  float worldWidth = 0;
  // Pictures the element must never lie over (the plots, for a worker's plate): it hides while
  // it would, and shows again once clear.
  std::vector<fv::Ref<fv::SpriteRenderer>> keepOff;

 private:
  const fv::Transform* parentSeen_ = nullptr;
  const fv::RectTransform* canvas_ = nullptr;
  fv::RectTransform* rect_ = nullptr;
  // Redraw::changes() after its last look.
  unsigned long lookedAt_ = 0;
  bool looked_ = false;
};

}  // namespace flint
