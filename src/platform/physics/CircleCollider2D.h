#pragma once
// A round collider.

#include "platform/physics/Collider2D.h"

namespace fv {

// A circle of `radius` local units centred on `offset`; a non-uniform scale uses its larger
// axis, so the circle never shrinks below what the sprite shows.
class CircleCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "CircleCollider2D"; }
  // Radius in local units.
  float radius = 0.5f;
  ColliderShape ShapeAt(Vector2 center, Vector3 scale, float rotation) const override;
};

}  // namespace fv
