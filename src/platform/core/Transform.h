#pragma once
// Position, rotation and scale in a parent-child hierarchy.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

// Where a transform's local plane lies in the world, composed once up the parents, so several
// points of one element (the corners an interface element is drawn by) cost one walk.
struct Placement2D {
  float xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;
  Vector2 Apply(float x, float y) const { return {xx * x + yx * y + tx, xy * x + yy * y + ty}; }
};

// A 2D affine placement: local position, rotation about z (degrees) and scale relative to the
// parent; world values compose up the parent chain. Owns the hierarchy order of its object.
class Transform : public Component {
 public:
  const char* TypeName() const override { return "Transform"; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { Redraw::Assign(localPosition_, p); }
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // Rotation about z in degrees.
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { Redraw::Assign(localRotation_, degrees); }
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { Redraw::Assign(localScale_, s); }
  Vector3 lossyScale() const;

  // Maps a point from this transform's local space to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // The local plane's placement in the world (x and y; depth is left out).
  Placement2D WorldPlacement2D() const;

  Transform* parent() const { return parent_; }
  // Moves the object under `parent` (null: a root), at the end of its children. With
  // worldPositionStays the world placement is kept, else the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Finds a descendant by a path of names separated by "/" ("Window/Close").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Called when the placement or the hierarchy changed, so derived transforms (rectangles)
  // can refresh caches.
  virtual void OnHierarchyChanged() {}

  // The world placement during one read-only pass over many objects (the visibility pass):
  // each parent is composed once per pass instead of once for every child under it. Valid only
  // while nothing moves during the pass; `pass` must differ from the last pass's number.
  struct WorldPose {
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float rotation = 0;
    // The linear part of the map from this transform's local space to the world (the world
    // position is its offset): x' = a x + b y, y' = c x + d y, z' = e z.
    float a = 1, b = 0, c = 0, d = 1, e = 1;
  };
  const WorldPose& PoseIn(uint64_t pass) const;
  // A number no pass has used yet.
  static uint64_t NewPass() { return ++lastPass_; }

 protected:
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};

 private:
  friend class GameObject;
  friend class Scene;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  static inline uint64_t lastPass_ = 0;
  mutable uint64_t posePass_ = 0;
  mutable WorldPose pose_;
};

}  // namespace fv
