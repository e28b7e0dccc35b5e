/*
 * Builds a box's world shape from a given centre, scale and rotation.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace fv {

ColliderShape BoxCollider2D::ShapeAt(Vector2 center, Vector3 scale, float rotation) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.angleDegrees = rotation;
  // Mirrored (negative) scales still give positive extents: size 2 at scale -3 gives 3.
  s.halfExtents = {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
  return s;
}

}  // namespace fv
