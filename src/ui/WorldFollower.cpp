#include "ui/WorldFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace flint {

fv::Vector2 WorldFollower::WorldToCanvas(fv::Vector3 world, fv::Vector2 canvasSize) {
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return {};
  const fv::Vector3 s = cam->WorldToScreenPoint(world);
  const float w = static_cast<float>(fv::Screen::width());
  const float h = static_cast<float>(fv::Screen::height());
  return {(s.x - w / 2) / w * canvasSize.x, (s.y - h / 2) / h * canvasSize.y};
}

void WorldFollower::LateUpdate() {
  // The parent fills the canvas, so its size is the canvas's; a label keeps its parent, so the
  // cast is made once rather than every frame.
  if (transform()->parent() != parentSeen_) {
    parentSeen_ = transform()->parent();
    canvas_ = dynamic_cast<const fv::RectTransform*>(parentSeen_);
  }
  const fv::RectTransform* canvas = canvas_;
  if (!target || !canvas) return;
  // A target scaled to nothing has left the village (the seeker on an expedition): its label
  // goes with it rather than floating over an empty spot.
  const fv::Vector3 targetScale = target->lossyScale();
  const float own = targetScale.x == 0 || targetScale.y == 0 ? 0.0f : 1.0f;
  if (transform()->localScale().x != own) transform()->SetLocalScale({own, own, own});
  const fv::Vector3 world = target->position() + fv::Vector3{worldOffset.x, worldOffset.y, 0};
  const fv::Vector2 p = WorldToCanvas(world, canvas->size());
  const fv::Vector3 current = transform()->localPosition();
  if (current.x != p.x || current.y != p.y) transform()->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace flint
