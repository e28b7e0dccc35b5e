/*
 * Derives the circle's world placement from its transform, parents included.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace fv {

ColliderShape CircleCollider2D::WorldShape() const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = t->TransformPoint(Vector3(offset)).xy();
  s.angleDegrees = t->rotation();
  // Absolute values keep mirrored scales from shrinking it: radius 0.5 at scale (-3, 2) gives 1.5.
  s.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return s;
}

}  // namespace fv
