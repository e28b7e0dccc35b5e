#include "ui/WorldFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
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
    rect_ = dynamic_cast<fv::RectTransform*>(transform());
  }
  const fv::RectTransform* canvas = canvas_;
  if (!target || !canvas) return;
  // A target scaled to nothing has left the village (the seeker on an expedition): its label
  // goes with it rather than floating over an empty spot.
  const fv::Vector3 targetScale = target->lossyScale();
  float own = targetScale.x == 0 || targetScale.y == 0 ? 0.0f : 1.0f;
  const fv::Vector3 world = target->position() + fv::Vector3{worldOffset.x, worldOffset.y, 0};
  const fv::Vector2 p = WorldToCanvas(world, canvas->size());
  const fv::Vector3 current = transform()->localPosition();
  if (current.x != p.x || current.y != p.y) transform()->SetLocalPosition({p.x, p.y, 0});
  fv::RectTransform* rect = rect_;
  if (rect && worldWidth > 0) {
    const float width =
        WorldToCanvas(world + fv::Vector3{worldWidth, 0, 0}, canvas->size()).x - p.x;
    if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
  if (rect && own > 0 && !keepOff.empty()) {
    // The element's extent around its pivot, on the canvas.
    const fv::Vector2 size = rect->sizeDelta(), pivot = rect->pivot();
    const fv::Rect mine{p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
    for (const fv::Ref<fv::SpriteRenderer>& r : keepOff) {
      if (!r || !r->isDrawn()) continue;
      const fv::Rect b = r->bounds();
      const fv::Vector2 low = WorldToCanvas({b.x, b.y, 0}, canvas->size());
      const fv::Vector2 high = WorldToCanvas({b.x + b.width, b.y + b.height, 0}, canvas->size());
      if (mine.Overlaps({low.x, low.y, high.x - low.x, high.y - low.y})) own = 0;
    }
  }
  if (transform()->localScale().x != own) transform()->SetLocalScale({own, own, own});
}

}  // namespace flint
