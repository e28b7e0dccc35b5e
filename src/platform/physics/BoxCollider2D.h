#pragma once
// A rectangular collider.

#include "platform/physics/Collider2D.h"

namespace fv {

// A box of `size` local units centred on `offset`, turned and scaled with its transform.
class BoxCollider2D : public Collider2D {
 public:
  const char* TypeName() const override { return "BoxCollider2D"; }
  // Width and height in local units.
  Vector2 size{1, 1};
  ColliderShape ShapeAt(Vector2 center, Vector3 scale, float rotation) const override;
};

}  // namespace fv
