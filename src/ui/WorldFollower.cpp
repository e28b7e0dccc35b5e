#include "ui/WorldFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Redraw.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace flint {

namespace {

fv::Vector2 ToCanvas(const fv::Camera& cam, fv::Vector3 world, fv::Vector2 canvasSize) {
  const fv::Vector3 s = cam.WorldToScreenPoint(world);
  const float w = static_cast<float>(fv::Screen::width());
  const float h = static_cast<float>(fv::Screen::height());
  return {(s.x - w / 2) / w * canvasSize.x, (s.y - h / 2) / h * canvasSize.y};
}

fv::Vector2 ToWorld(const fv::Camera& cam, fv::Vector2 canvas, fv::Vector2 canvasSize) {
  const float w = static_cast<float>(fv::Screen::width());
  const float h = static_cast<float>(fv::Screen::height());
  const fv::Vector3 world = cam.ScreenToWorldPoint(
      {canvas.x / canvasSize.x * w + w / 2, canvas.y / canvasSize.y * h + h / 2, 0});
  return {world.x, world.y};
}

}  // namespace

fv::Vector2 WorldFollower::WorldToCanvas(fv::Vector3 world, fv::Vector2 canvasSize) {
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return {};
  return ToCanvas(*cam, world, canvasSize);
}

void WorldFollower::LateUpdate() {
  // Everything it follows is drawn, so a frame with no change marked since its last look has
  // nothing new to follow.
  if (looked_ && lookedAt_ == fv::Redraw::changes()) return;
  // The parent fills the canvas, so its size is the canvas's; a label keeps its parent, so the
  // cast is made once rather than every frame.
  if (transform()->parent() != parentSeen_) {
    parentSeen_ = transform()->parent();
    canvas_ = dynamic_cast<const fv::RectTransform*>(parentSeen_);
    rect_ = dynamic_cast<fv::RectTransform*>(transform());
  }
  const fv::RectTransform* canvas = canvas_;
  fv::Camera* cam = fv::Camera::main();
  if (!target || !canvas || !cam) return;
  const fv::Vector2 canvasSize = canvas->size();
  // A target scaled to nothing has left the village (the seeker on an expedition): its label
  // goes with it rather than floating over an empty spot.
  const fv::Vector3 targetScale = target->lossyScale();
  float own = targetScale.x == 0 || targetScale.y == 0 ? 0.0f : 1.0f;
  const fv::Vector3 world = target->position() + fv::Vector3{worldOffset.x, worldOffset.y, 0};
  const fv::Vector2 p = ToCanvas(*cam, world, canvasSize);
  const fv::Vector3 current = transform()->localPosition();
  if (current.x != p.x || current.y != p.y) transform()->SetLocalPosition({p.x, p.y, 0});
  fv::RectTransform* rect = rect_;
  if (rect && worldWidth > 0) {
    const float width = ToCanvas(*cam, world + fv::Vector3{worldWidth, 0, 0}, canvasSize).x - p.x;
    if (rect->sizeDelta().x != width) rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
  const fv::Vector2 size = rect ? rect->sizeDelta() : fv::Vector2{};
  const fv::Vector2 pivot = rect ? rect->pivot() : fv::Vector2{};
  // Off the screen it covers nothing: the check waits until the camera brings it back.
  const fv::Rect onCanvas{p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
  const fv::Rect screen{-canvasSize.x / 2, -canvasSize.y / 2, canvasSize.x, canvasSize.y};
  if (rect && own > 0 && !keepOff.empty() && onCanvas.Overlaps(screen)) {
    // The element's extent around its pivot, taken into the world once and held against each
    // picture's bounds there: the camera's map is the same straight stretch both ways.
    const fv::Vector2 low =
        ToWorld(*cam, {p.x - size.x * pivot.x, p.y - size.y * pivot.y}, canvasSize);
    const fv::Vector2 high =
        ToWorld(*cam, {p.x + size.x * (1 - pivot.x), p.y + size.y * (1 - pivot.y)}, canvasSize);
    const fv::Rect mine{low.x, low.y, high.x - low.x, high.y - low.y};
    for (const fv::Ref<fv::SpriteRenderer>& r : keepOff) {
      if (!r || !r->isDrawn()) continue;
      if (mine.Overlaps(r->bounds())) {
        own = 0;
        break;
      }
    }
  }
  if (transform()->localScale().x != own) transform()->SetLocalScale({own, own, own});
  looked_ = true;
  lookedAt_ = fv::Redraw::changes();
}

}  // namespace flint
