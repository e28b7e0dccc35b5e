/*
 * Turns local position, rotation and scale into world values by walking up the parent chain, and
 * keeps the sibling lists that the chain hangs on. A point is scaled, then turned, then shifted at
 * each level, and the inverse undoes these steps from the root down. The same mapping exists per
 * point, as one composed 2D matrix, and as a pose cached for a numbered pass. Reparenting relinks
 * the lists first and then uses the world setters, which read the new parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace fv {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Turns counterclockwise about z and leaves z alone: 90 degrees takes (1, 0) to (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  if (degrees == 0) return v;
  const float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  p = Rotate(p, localRotation_) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Starts from the identity and puts each level's matrix in front of what is gathered so far, so
// the root's is applied last.
Placement2D Transform::WorldPlacement2D() const {
  Placement2D m;
  for (const Transform* t = this; t; t = t->parent_) {
    Placement2D l;
    const float r = t->localRotation_;
    const float c = r == 0 ? 1.0f : std::cos(r * kDegToRad);
    const float s = r == 0 ? 0.0f : std::sin(r * kDegToRad);
    l.xx = c * t->localScale_.x;
    l.xy = s * t->localScale_.x;
    l.yx = -s * t->localScale_.y;
    l.yy = c * t->localScale_.y;
    l.tx = t->localPosition_.x;
    l.ty = t->localPosition_.y;
    // With no rotation, a child at x = 1 under a parent at x = 3 with scale 2 gets tx = 2 * 1 + 3
    // = 5.
    m = {l.xx * m.xx + l.yx * m.xy,        l.xy * m.xx + l.yy * m.xy,
         l.xx * m.yx + l.yx * m.yy,        l.xy * m.yx + l.yy * m.yy,
         l.xx * m.tx + l.yx * m.ty + l.tx, l.xy * m.tx + l.yy * m.ty + l.ty};
  }
  return m;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The parent's mapping was applied last going out, so it is undone first here.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  // An axis scaled to zero cannot be inverted; its coordinate comes back as 0 instead of infinity
  // or NaN.
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

// The returned reference is to this transform's own cache, which a call with another pass number
// overwrites.
const Transform::WorldPose& Transform::PoseIn(uint64_t pass) const {
  // NewPass counts from 1, so the initial posePass_ of 0 matches none of its numbers.
  if (posePass_ == pass) return pose_;
  const float cs = localRotation_ == 0 ? 1.0f : std::cos(localRotation_ * kDegToRad);
  const float sn = localRotation_ == 0 ? 0.0f : std::sin(localRotation_ * kDegToRad);
  const Vector3 sc = localScale_;
  // This transform's own part: rotate after scaling, as TransformPoint does.
  const float la = cs * sc.x, lb = -sn * sc.y, lc = sn * sc.x, ld = cs * sc.y;
  WorldPose p;
  if (!parent_) {
    p.position = localPosition_;
    p.scale = sc;
    p.rotation = localRotation_;
    p.a = la;
    p.b = lb;
    p.c = lc;
    p.d = ld;
    p.e = sc.z;
  } else {
    const WorldPose& q = parent_->PoseIn(pass);
    const Vector3 l = localPosition_;
    p.position = {q.a * l.x + q.b * l.y + q.position.x, q.c * l.x + q.d * l.y + q.position.y,
                  q.e * l.z + q.position.z};
    // Scale and rotation combine as in lossyScale() and rotation(); a skew from uneven scales
    // shows only in a to d.
    p.scale = {q.scale.x * sc.x, q.scale.y * sc.y, q.scale.z * sc.z};
    p.rotation = q.rotation + localRotation_;
    p.a = q.a * la + q.b * lc;
    p.b = q.a * lb + q.b * ld;
    p.c = q.c * la + q.d * lc;
    p.d = q.c * lb + q.d * ld;
    p.e = q.e * sc.z;
  }
  pose_ = p;
  posePass_ = pass;
  return pose_;
}

Vector3 Transform::position() const {
  // The parent alone places this origin; the transform's own rotation and scale do not move it.
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  Redraw::Assign(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
  OnHierarchyChanged();
}

float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  // Under a parent turned by 30, a world angle of 90 is stored as 60; angles are not wrapped to
  // one turn.
  Redraw::Assign(localRotation_, parent_ ? worldDegrees - parent_->rotation() : worldDegrees);
}

// Multiplies per axis and ignores rotation, so under an unevenly scaled parent a turned child's
// true extent can differ.
Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vector3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Hanging a transform under its own descendant would close a loop, and the walks up the parents
  // would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // World values and the active state must be read before the relinking, while the old parent
  // still defines them.
  const Vector3 worldPos = position();
  const float worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = gameObject()->activeInHierarchy();
  Scene* scene = gameObject()->scene();
  if (parent_) {
    std::erase(parent_->children_, this);
  } else {
    scene->RemoveRoot(this);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    scene->roots_.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // Parent scale 4 and world scale 2 give local scale 0.5; under a zero parent scale the world
    // value is kept as it is.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  gameObject()->RefreshActiveInHierarchy();
  const bool nowActive = gameObject()->activeInHierarchy();
  if (wasActive != nowActive) gameObject()->PropagateActivation(nowActive);
  // SetPosition has already notified once, but before rotation and scale were settled; this call
  // sees the final values.
  OnHierarchyChanged();
  // A new parent changes the drawing order even where the placement stays.
  Redraw::Mark();
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : gameObject()->scene()->roots_;
  const auto at = std::find(list.begin(), list.end(), this);
  const int was = static_cast<int>(at - list.begin());
  // Removed before the clamp, so the size counts only the others: among three siblings, index 5
  // becomes 2, the last place.
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  // Later siblings draw on top: a panel brought to the front is a change on screen.
  if (index != was) Redraw::Mark();
}

void Transform::SetAsLastSibling() {
  // Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
  SetSiblingIndex(1 << 30);
}

// Matches one name per level among direct children: "Window/Close" looks for "Window" here, then
// "Close" under it. Inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject()->destroyPending() || child->gameObject()->name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path fails under this child, the loop goes on to later siblings of the
    // same name.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

}  // namespace fv
