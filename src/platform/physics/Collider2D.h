#pragma once
// The shape of an object for point queries and trigger contacts.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace fv {

// A collider's placement in world space, rebuilt from its transform whenever the physics world
// needs it current.
struct ColliderShape {
  enum class Kind { Box, Circle } kind = Kind::Box;
  Vector2 center{};  // world units
  float angleDegrees = 0;
  Vector2 halfExtents{};  // boxes, world units
  float radius = 0;       // circles, world units
  constexpr bool operator==(const ColliderShape&) const = default;
};

// Base of the 2D colliders. While enabled on an active object it is part of the physics world:
// taps find it with Physics2D::OverlapPoint and it reports OnTriggerEnter2D to the components of
// its object when it starts touching another collider and at least one of the two is a trigger.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  const char* TypeName() const override { return "Collider2D"; }

  // A trigger reports contacts; a plain collider only answers point queries (and reports when
  // it meets a trigger).
  bool isTrigger = false;
  // Centre of the shape in the object's local space, in local units.
  Vector2 offset{};

  // The tag of the collider's object.
  const std::string& tag() const;
  // True when the world point lies inside the shape as its transform places it now.
  bool OverlapPoint(Vector2 world) const;
  // The shape in world space from the current transform.
  ColliderShape WorldShape() const;
  // The same during a read-only pass over every collider (see Transform::PoseIn).
  ColliderShape WorldShapeIn(uint64_t pass) const;
  // The shape around a world centre, under the transform's world scale and rotation.
  virtual ColliderShape ShapeAt(Vector2 center, Vector3 scale, float rotation) const = 0;

  // Entering and leaving the physics world follows the component's active state; subclasses
  // must not take these over.
  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  ColliderShape built_{};  // the shape the body carries now
  long order_ = 0;         // creation order, the tie-break of overlapping hits
};

}  // namespace fv
