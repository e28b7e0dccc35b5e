/*
 * Builds a circle's world shape from a given centre, scale and rotation.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace fv {

ColliderShape CircleCollider2D::ShapeAt(Vector2 center, Vector3 scale, float rotation) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = center;
  s.angleDegrees = rotation;
  // Radius 0.5 under scale (2, -3) gives 1.5; the sign only mirrors.
  s.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return s;
}

}  // namespace fv
