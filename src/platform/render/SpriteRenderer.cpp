#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

namespace fv {

SpriteRenderer::SpriteRenderer() : sequence_(nextSequence_++) {
  all_.push_back(this);
}

SpriteRenderer::SpriteRenderer(std::shared_ptr<Sprite> sprite) : SpriteRenderer() {
  sprite_ = std::move(sprite);
}

SpriteRenderer::~SpriteRenderer() {
  // The list holds raw pointers, so a destroyed renderer must leave it; erasing keeps the others
  // in creation order.
  std::erase(all_, this);
}

Vector2 SpriteRenderer::size() const {
  if (hasSize_) return size_;
  if (!sprite_) return {};
  return sprite_->pixelSize() / Sprite::kPixelsPerUnit;
}

namespace {

// The four corners of the drawn quad in world space, lower-left first, counter-clockwise.
struct Quad {
  Vector2 p[4];
};

Quad WorldQuad(Vector3 pos, Vector3 scale, float rotation, Vector2 size, Vector2 pivot) {
  const float rad = rotation * std::numbers::pi_v<float> / 180.0f;
  // Most sprites stand upright: no trigonometry for them.
  const float c = rotation == 0 ? 1.0f : std::cos(rad), s = rotation == 0 ? 0.0f : std::sin(rad);
  const float w = size.x * scale.x, h = size.y * scale.y;
  const Vector2 local[4] = {{-pivot.x * w, -pivot.y * h},
                            {(1 - pivot.x) * w, -pivot.y * h},
                            {(1 - pivot.x) * w, (1 - pivot.y) * h},
                            {-pivot.x * w, (1 - pivot.y) * h}};
  Quad q;
  for (int i = 0; i < 4; ++i)
    q.p[i] = {pos.x + local[i].x * c - local[i].y * s, pos.y + local[i].x * s + local[i].y * c};
  return q;
}

Quad WorldQuad(const Transform& t, Vector2 size, Vector2 pivot) {
  return WorldQuad(t.position(), t.lossyScale(), t.rotation(), size, pivot);
}

Rect QuadBounds(const Quad& q) {
  float minX = q.p[0].x, maxX = minX, minY = q.p[0].y, maxY = minY;
  for (const Vector2& v : q.p) {
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

Rect SpriteRenderer::bounds() const {
  // Asked by the visibility pass and again by the draw, and by whatever keeps clear of the
  // picture; it follows only from values whose every change is marked.
  if (boundsKnown_ && boundsAt_ == Redraw::changes()) return bounds_;
  bounds_ = WorkOutBounds();
  boundsAt_ = Redraw::changes();
  boundsKnown_ = true;
  return bounds_;
}

Rect SpriteRenderer::WorkOutBounds() const {
  if (!sprite_) {
    const Vector3 p = transform()->position();
    return {p.x, p.y, 0, 0};
  }
  Vector2 pivot = sprite_->pivot();
  if (flipX_) pivot.x = 1 - pivot.x;
  if (flipY_) pivot.y = 1 - pivot.y;
  return QuadBounds(WorldQuad(*transform(), size(), pivot));
}

Rect SpriteRenderer::BoundsIn(uint64_t pass) const {
  const Transform::WorldPose& pose = transform()->PoseIn(pass);
  if (!sprite_) return {pose.position.x, pose.position.y, 0, 0};
  Vector2 pivot = sprite_->pivot();
  if (flipX_) pivot.x = 1 - pivot.x;
  if (flipY_) pivot.y = 1 - pivot.y;
  if (pose.rotation != 0)
    return QuadBounds(WorldQuad(pose.position, pose.scale, pose.rotation, size(), pivot));
  // Upright, as most sprites stand: the rectangle straight away; a mirrored side runs back.
  const Vector2 s = size();
  const float w = s.x * pose.scale.x, h = s.y * pose.scale.y;
  const float x0 = pose.position.x - pivot.x * w, y0 = pose.position.y - pivot.y * h;
  return {std::min(x0, x0 + w), std::min(y0, y0 + h), std::abs(w), std::abs(h)};
}

void SpriteRenderer::SetFillAmount(float amount) {
  Redraw::Assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f));
}

void SpriteRenderer::Draw(const Camera& camera) {
  if (!sprite_ || color_.a <= 0 || fillAmount_ <= 0) return;
  const Transform& t = *transform();
  const Vector3 scale = t.lossyScale();
  const Vector2 worldSize = size();
  const float ppu = camera.pixelsPerUnit();
  // Whole pixels, so the texture made for this size is copied 1:1.
  const int tw = static_cast<int>(std::lround(std::abs(worldSize.x * scale.x) * ppu));
  const int th = static_cast<int>(std::lround(std::abs(worldSize.y * scale.y) * ppu));
  if (tw <= 0 || th <= 0) return;
  const float w = static_cast<float>(tw), h = static_cast<float>(th);

  // A negative scale mirrors like a flip; the pivot mirrors with it so the sprite turns about
  // the same world point.
  const bool fx = flipX_ != (scale.x < 0);
  const bool fy = flipY_ != (scale.y < 0);
  Vector2 pivot = sprite_->pivot();
  if (fx) pivot.x = 1 - pivot.x;
  if (fy) pivot.y = 1 - pivot.y;

  const Vector3 screen = camera.WorldToScreenPoint(t.position());
  float px = pivot.x * w;
  const float py = (1 - pivot.y) * h;  // pivot from the top-left, y down
  SDL_FRect dst{screen.x - px, static_cast<float>(Screen::height()) - screen.y - py, w, h};

  SDL_Texture* tex = sprite_->TextureFor(tw, th);
  if (!tex) return;
  // A part only: the texture is made at the whole size and its left columns copied, where the
  // sprite's left edge lies (its right, flipped).
  SDL_Rect part{0, 0, tw, th};
  if (fillAmount_ < 1) {
    part.w = std::max(1, static_cast<int>(std::lround(w * fillAmount_)));
    dst.w = static_cast<float>(part.w);
    if (fx) {
      dst.x += w - dst.w;
      px -= w - dst.w;
    }
  }
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // World rotation is counter-clockwise with y up; SDL turns clockwise with y down.
  Graphics::DrawTexture(tex, fillAmount_ < 1 ? &part : nullptr, dst, -t.rotation(),
                        SDL_FPoint{px, py}, color_, static_cast<SDL_RendererFlip>(flip));
}

const bool SpriteRenderer::kResetWithEngine =
    Engine::AddResetStep("render.renderers", [] { nextSequence_ = 0; });

}  // namespace fv
