#pragma once
// The placement of a user-interface element: a rectangle anchored inside its parent's.

#include <array>

#include "platform/core/Transform.h"
#include "platform/ui/UiKind.h"

namespace fv {

// A Transform whose local position follows from anchors, pivot, anchored position and size
// delta relative to the parent rectangle. Create it with
// `scene.CreateObject<RectTransform>(name, parent)`. For elements on a canvas, world space is
// screen pixels (origin lower-left, y up) and the canvas's local space is canvas units.
class RectTransform : public Transform {
 public:
  static constexpr uint8_t kKind = kRectTransformKind;
  RectTransform() { SetKind(kKind); }
  enum class Axis { Horizontal, Vertical };

  const char* TypeName() const override { return "RectTransform"; }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vector2 a);
  void SetAnchorMax(Vector2 a);
  void SetAnchors(Vector2 min, Vector2 max);
  // The point of the rectangle (0..1 of its size) that sits at the anchored position.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 p);
  // The pivot's offset from the anchor reference point. Also follows writes to localPosition.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  // The size minus the part given by the anchors' spread over the parent.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 s);
  // Sets the size along one axis, whatever the anchors are.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // The size in the element's own units (canvas units when unscaled).
  Vector2 size() const;

  // The rectangle in local space: its lower-left corner relative to the pivot, and its size.
  Rect rect() const;
  // Corners in world space, in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The same corners in the local space of the root canvas (origin at its centre).
  std::array<Vector3, 4> GetCanvasCorners() const;
  // True when the world point lies inside the (possibly rotated) rectangle; a rectangle
  // scaled to nothing contains no point.
  bool ContainsWorldPoint(Vector2 world) const;
  // The parent's rectangle when the parent is a RectTransform, else an empty one at 0.
  Rect parentRect() const;

  // Right-to-left reading (Arabic): inside a mirror scope every element is laid out as its
  // mirror image across its parent, as phones do: anchors, pivot and the anchored x flip, so
  // rows run right to left and labels trade sides. Values set and read stay the authored,
  // left-to-right ones; only the placement mirrors. Off by default.
  static void SetRightToLeft(bool on);
  static bool rightToLeft();
  // Makes this element a mirror scope: its descendants mirror while reading right to left.
  // The element itself keeps its place (a plate that follows a world object stays over it).
  void SetMirrorScope(bool on);
  // Keeps this element's descendants left to right inside a mirror scope: a picture with
  // places painted on it (a map) must keep its spots where the picture shows them.
  void SetKeepLeftToRight(bool on);
  // Whether this element is placed mirrored now.
  bool mirrored() const { return mirrored_; }

  // Re-derives the local positions of this element and its subtree after the parent
  // rectangle changed (anchors, size or pivot of an ancestor, or the canvas size).
  void RefreshLayout();
  void OnHierarchyChanged() override;

 private:
  // Where the pivot sits, in the parent's local space, when the anchored position is zero.
  Vector2 AnchorReference() const;
  // The pivot's x as placed (mirrored or not), and the anchored position's x flip.
  float PlacedPivotX() const { return mirrored_ ? 1 - pivot_.x : pivot_.x; }
  Vector2 Placed(Vector2 anchored) const {
    return mirrored_ ? Vector2{-anchored.x, anchored.y} : anchored;
  }
  bool ShouldMirror() const;
  // Folds a direct write of localPosition back into the anchored position, then places the
  // local position from the anchored one.
  void Reconcile();
  void RefreshChildren();
  const RectTransform* RectParent() const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{};
  Vector2 anchorRef_{};                   // the reference the local position was last derived from
  Vector2 lastLocal_{};                   // the local position this class last wrote
  const Transform* refParent_ = nullptr;  // the parent anchorRef_ belongs to
  bool placed_ = false;
  bool mirrorScope_ = false;
  bool keepLeftToRight_ = false;
  bool mirrored_ = false;
  // The parent as a RectTransform (or null), looked up again only when the parent changes.
  mutable Rect rect_{};
  mutable unsigned long rectAt_ = 0;  // Redraw::changes() when rect_ was worked out
  mutable bool rectKnown_ = false;
  mutable const Transform* castParent_ = nullptr;
  mutable const RectTransform* rectParent_ = nullptr;
};

}  // namespace fv
