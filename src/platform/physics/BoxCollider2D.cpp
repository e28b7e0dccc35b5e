/*
 * Derives the box's world placement from its transform, parents included.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace fv {

ColliderShape BoxCollider2D::WorldShape() const {
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = t->TransformPoint(Vector3(offset)).xy();
  s.angleDegrees = t->rotation();
  // A negative scale mirrors but must not give negative extents: size 3 at scale -2 gives 3.
  s.halfExtents = {std::abs(size.x * scale.x) / 2, std::abs(size.y * scale.y) / 2};
  return s;
}

}  // namespace fv
