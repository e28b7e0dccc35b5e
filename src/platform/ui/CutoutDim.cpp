#include "platform/ui/CutoutDim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace fv {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// An angle difference brought into [0, a full turn).
float Wrap(float a) {
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}

}  // namespace

void CutoutDim::SetHole(Vector2 centre, Vector2 halfSize, Shape shape) {
  Redraw::Assign(centre_, centre);
  Redraw::Assign(half_, halfSize);
  Redraw::Assign(shape_, shape);
}

void CutoutDim::Draw(float groupAlpha) {
  if (!rectTransform()) return;
  const Color tint = DrawColor(groupAlpha);
  if (tint.a <= 0) return;
  BuildMesh();
  const SDL_Color colour{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  vertices_.clear();
  for (const SDL_FPoint& p : points_) vertices_.push_back({p, colour, {0, 0}});
  Graphics::DrawGeometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                         indices_.data(), static_cast<int>(indices_.size()));
}

void CutoutDim::BuildMesh() {
  points_.clear();
  indices_.clear();
  const Transform* t = gameObject()->transform();
  const float screenH = static_cast<float>(Screen::height());
  // Local canvas units (y up) to SDL pixels (y down).
  auto toScreen = [&](Vector2 local) {
    const Vector2 s = t->TransformPoint(Vector3{local.x, local.y, 0}).xy();
    return SDL_FPoint{s.x, screenH - s.y};
  };
  const Rect r = rectTransform()->rect();
  const SDL_FPoint a = toScreen({r.x, r.y}), b = toScreen({r.x + r.width, r.y + r.height});
  const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const float top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  const std::array<SDL_FPoint, 4> corners{SDL_FPoint{left, top}, SDL_FPoint{right, top},
                                          SDL_FPoint{right, bottom}, SDL_FPoint{left, bottom}};
  const SDL_FPoint c = toScreen(centre_);
  const bool inside = c.x > left && c.x < right && c.y > top && c.y < bottom;
  if (half_.x <= 0 || half_.y <= 0 || !inside) {
    points_.assign(corners.begin(), corners.end());
    indices_ = {0, 1, 2, 0, 2, 3};
    return;
  }

  // The hole's outline, in order round its centre.
  if (shape_ == Shape::Ellipse) {
    for (int i = 0; i < kEllipsePoints; ++i) {
      const float angle = kTurn * static_cast<float>(i) / kEllipsePoints;
      points_.push_back(
          toScreen({centre_.x + half_.x * std::cos(angle), centre_.y + half_.y * std::sin(angle)}));
    }
  } else {
    const std::array<Vector2, 4> box{Vector2{centre_.x + half_.x, centre_.y - half_.y},
                                     Vector2{centre_.x + half_.x, centre_.y + half_.y},
                                     Vector2{centre_.x - half_.x, centre_.y + half_.y},
                                     Vector2{centre_.x - half_.x, centre_.y - half_.y}};
    // Each side in several pieces, so no wedge between two neighbouring rays is wide.
    for (size_t side = 0; side < 4; ++side) {
      const Vector2 from = box[side], to = box[(side + 1) % 4];
      for (int k = 0; k < kPointsPerSide; ++k) {
        const float f = static_cast<float>(k) / kPointsPerSide;
        points_.push_back(toScreen({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}));
      }
    }
  }
  const size_t n = points_.size();
  // Always turning the same way round the centre, whatever the element's mirroring.
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    const SDL_FPoint p = points_[i], q = points_[(i + 1) % n];
    area += (p.x - c.x) * (q.y - c.y) - (q.x - c.x) * (p.y - c.y);
  }
  if (area < 0) std::reverse(points_.begin(), points_.end());

  // Where the ray from the centre through each outline point leaves the element: the dim's
  // outer edge. An outline point past the edge is brought in to it.
  for (size_t i = 0; i < n; ++i) {
    SDL_FPoint& p = points_[i];
    const float dx = p.x - c.x, dy = p.y - c.y;
    float reach = std::numeric_limits<float>::max();
    if (dx > 0) reach = std::min(reach, (right - c.x) / dx);
    if (dx < 0) reach = std::min(reach, (left - c.x) / dx);
    if (dy > 0) reach = std::min(reach, (bottom - c.y) / dy);
    if (dy < 0) reach = std::min(reach, (top - c.y) / dy);
    if (reach == std::numeric_limits<float>::max()) reach = 1;
    if (reach < 1) p = {c.x + dx * reach, c.y + dy * reach};
    points_.push_back({c.x + dx * std::max(reach, 1.0f), c.y + dy * std::max(reach, 1.0f)});
  }
  points_.insert(points_.end(), corners.begin(), corners.end());
  auto angleOf = [&](SDL_FPoint p) { return std::atan2(p.y - c.y, p.x - c.x); };

  // One wedge between neighbouring rays at a time: from the outline out to the edge, taking in
  // the element's corners that fall inside the wedge. Each wedge is convex, so a fan from its
  // first outline point fills it.
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const int pi = static_cast<int>(i), pj = static_cast<int>(j);
    const int qi = static_cast<int>(n + i), qj = static_cast<int>(n + j);
    const float from = angleOf(points_[n + i]);
    const float span = Wrap(angleOf(points_[n + j]) - from);
    indices_.insert(indices_.end(), {pi, pj, qj});
    // The outer path from the far ray back to the near one, through the corners between.
    int previous = qj;
    float last = span + 1;
    // At most four corners: each round takes the farthest one still nearer than the last.
    for (int round = 0; round < 4; ++round) {
      int pick = -1;
      float best = 0;
      for (size_t k = 0; k < 4; ++k) {
        const float at = Wrap(angleOf(corners[k]) - from);
        if (at > 0 && at <= span && at < last && at > best) {
          best = at;
          pick = static_cast<int>(2 * n + k);
        }
      }
      if (pick < 0) break;
      indices_.insert(indices_.end(), {pi, previous, pick});
      previous = pick;
      last = best;
    }
    indices_.insert(indices_.end(), {pi, previous, qi});
  }
}

}  // namespace fv
