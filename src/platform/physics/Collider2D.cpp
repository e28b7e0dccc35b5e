/*
 * Ties a collider to the physics world and computes its world shape. Enabling joins that world,
 * while disabling and destruction leave it. Both shape queries place the offset through the
 * transform and hand the result to the subclass's ShapeAt; one walks the parents afresh, the other
 * reads the poses cached for a pass.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics2D.h"

namespace fv {
namespace {
long g_nextOrder = 0;
// A restarted game numbers its colliders from the start again, as a fresh process does.
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("physics.order", [] { g_nextOrder = 0; });
}  // namespace

// The counter is raised first, so the first collider gets order 1.
Collider2D::Collider2D() : order_(++g_nextOrder) {}

Collider2D::~Collider2D() {
  Physics2D::Leave(this);
}

const std::string& Collider2D::tag() const {
  return gameObject()->tag();
}

void Collider2D::OnEnable() {
  Physics2D::Install();
  Physics2D::Join(this);
}

void Collider2D::OnDisable() {
  Physics2D::Leave(this);
}

ColliderShape Collider2D::WorldShape() const {
  const Transform* t = transform();
  return ShapeAt(t->TransformPoint(Vector3(offset)).xy(), t->lossyScale(), t->rotation());
}

ColliderShape Collider2D::WorldShapeIn(uint64_t pass) const {
  const Transform::WorldPose& p = transform()->PoseIn(pass);
  // Applies the pose's linear part to the offset, matching TransformPoint in WorldShape.
  const Vector2 center{p.position.x + p.a * offset.x + p.b * offset.y,
                       p.position.y + p.c * offset.x + p.d * offset.y};
  return ShapeAt(center, p.scale, p.rotation);
}

bool Collider2D::OverlapPoint(Vector2 world) const {
  const ColliderShape s = WorldShape();
  // Into the shape's own frame: undo the centre, then the turn.
  const float a = -s.angleDegrees * std::numbers::pi_v<float> / 180.0f;
  const Vector2 d = world - s.center;
  const Vector2 p{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
  // Points exactly on the edge count as inside, for circles and boxes alike.
  if (s.kind == ColliderShape::Kind::Circle) return p.x * p.x + p.y * p.y <= s.radius * s.radius;
  return std::abs(p.x) <= s.halfExtents.x && std::abs(p.y) <= s.halfExtents.y;
}

}  // namespace fv
