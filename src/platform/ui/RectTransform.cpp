#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace fv {
namespace {
bool gRightToLeft = false;
}  // namespace

void RectTransform::SetRightToLeft(bool on) {
  if (on == gRightToLeft) return;
  gRightToLeft = on;
  Redraw::Mark();
  // Every interface tree lays itself out again in the new direction.
  if (Scene* scene = SceneManager::ActiveScene())
    for (Transform* root : scene->roots())
      if (auto* rt = dynamic_cast<RectTransform*>(root)) rt->RefreshLayout();
}

bool RectTransform::rightToLeft() {
  return gRightToLeft;
}

void RectTransform::SetMirrorScope(bool on) {
  if (on == mirrorScope_) return;
  mirrorScope_ = on;
  Redraw::Mark();
  RefreshLayout();
}

void RectTransform::SetKeepLeftToRight(bool on) {
  if (on == keepLeftToRight_) return;
  keepLeftToRight_ = on;
  Redraw::Mark();
  RefreshLayout();
}

// Reads the parent's mirrored state, so the parent must be reconciled first. Mirroring passes down
// from level to level this way until an element that keeps left to right stops it; a scope inside
// that element can start it again.
bool RectTransform::ShouldMirror() const {
  if (!gRightToLeft) return false;
  const RectTransform* p = RectParent();
  return p && !p->keepLeftToRight_ && (p->mirrorScope_ || p->mirrored_);
}

void RectTransform::SetAnchorMin(Vector2 a) {
  SetAnchors(a, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 a) {
  SetAnchors(anchorMin_, a);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Layout groups re-assert the same values every frame; those must cost nothing.
  if (min == anchorMin_ && max == anchorMax_) return;
  Redraw::Mark();
  // Takes in a pending direct move while the old anchors still define the reference. Done after
  // the change, the same local position would be read as a different anchored one.
  Reconcile();
  anchorMin_ = min;
  anchorMax_ = max;
  RefreshLayout();
}

void RectTransform::SetPivot(Vector2 p) {
  if (p == pivot_) return;
  Redraw::Mark();
  Reconcile();
  pivot_ = p;
  RefreshLayout();
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector2 local = localPosition_.xy();
  if (local == lastLocal_) return anchoredPosition_;
  // A direct write has not been folded in yet, so the value is worked out here without storing it.
  // Placed undoes itself when applied twice, so it converts in both directions.
  return Placed(local - anchorRef_);
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // The test on placed_ matters for a new element: zero equals its default position, yet it has
  // still to be placed against its anchors.
  if (p == anchoredPosition_ && localPosition_.xy() == lastLocal_ && placed_) return;
  // Absorbs any direct move first. With the second call alone, that move would look newer than p
  // and overwrite it. Children need no refresh, as their reference is the parent's rectangle
  // relative to its pivot, which does not depend on where the pivot sits.
  Reconcile();
  anchoredPosition_ = p;
  Reconcile();
}

void RectTransform::SetSizeDelta(Vector2 s) {
  if (s == sizeDelta_) return;
  Redraw::Mark();
  Reconcile();
  sizeDelta_ = s;
  RefreshLayout();
}

// Solves size() for the delta: with anchors spread 0 to 1 over a parent 300 wide, a size of 250
// needs a delta of -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize{parentRect().width, parentRect().height};
  Vector2 d = sizeDelta_;
  if (axis == Axis::Horizontal)
    d.x = size - (anchorMax_.x - anchorMin_.x) * parentSize.x;
  else
    d.y = size - (anchorMax_.y - anchorMin_.y) * parentSize.y;
  SetSizeDelta(d);
}

Vector2 RectTransform::size() const {
  const Rect p = parentRect();
  return {(anchorMax_.x - anchorMin_.x) * p.width + sizeDelta_.x,
          (anchorMax_.y - anchorMin_.y) * p.height + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  // Asked several times an element a frame, each asking its parents in turn; it follows only
  // from values whose every change is marked, so it holds until the next change.
  if (rectKnown_ && rectAt_ == Redraw::changes()) return rect_;
  const Vector2 s = size();
  rect_ = {-PlacedPivotX() * s.x, -pivot_.y * s.y, s.x, s.y};
  rectAt_ = Redraw::changes();
  rectKnown_ = true;
  return rect_;
}

const RectTransform* RectTransform::RectParent() const {
  // Both cached pointers start null, so an element without a parent correctly yields null without
  // a cast.
  if (castParent_ != parent()) {
    castParent_ = parent();
    rectParent_ = dynamic_cast<const RectTransform*>(castParent_);
  }
  return rectParent_;
}

Rect RectTransform::parentRect() const {
  if (const RectTransform* p = RectParent()) return p->rect();
  return {};
}

// In a parent 400 wide with a centred pivot, point anchors at x = 0.25 give -100, or +100 when
// mirrored. An anchored x of 10 then lands at -90 or +90.
Vector2 RectTransform::AnchorReference() const {
  const Rect p = parentRect();
  Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
            anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  // Mirroring anchors and pivot together mirrors their blend.
  if (mirrored_) a.x = 1 - a.x;
  return {p.x + a.x * p.width, p.y + a.y * p.height};
}

void RectTransform::Reconcile() {
  const Vector2 local = localPosition_.xy();
  const bool moved = local != lastLocal_;
  const bool wasMirrored = mirrored_;
  if (!placed_) {
    // Just created: the anchored position (zero) places it.
    placed_ = true;
    refParent_ = parent();
    mirrored_ = ShouldMirror();
    anchorRef_ = AnchorReference();
  } else if (refParent_ != parent()) {
    // A new parent: SetParent has already placed the local position where it should be
    // (world kept, or local kept), so the anchored position follows from it.
    refParent_ = parent();
    mirrored_ = ShouldMirror();
    anchorRef_ = AnchorReference();
    anchoredPosition_ = Placed(local - anchorRef_);
  } else {
    // A direct move is read in the direction it was made in, before the direction changes.
    if (moved) anchoredPosition_ = Placed(local - anchorRef_);
    mirrored_ = ShouldMirror();
    anchorRef_ = AnchorReference();
  }
  const Vector2 placed = anchorRef_ + Placed(anchoredPosition_);
  // A mirrored element draws its rectangle from the other side even where its pivot stays.
  if (placed != local || mirrored_ != wasMirrored) Redraw::Mark();
  localPosition_.x = placed.x;
  localPosition_.y = placed.y;
  // Any later difference from this value means that someone else wrote the local position.
  lastLocal_ = placed;
}

void RectTransform::RefreshChildren() {
  for (Transform* child : children())
    if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->RefreshLayout();
}

void RectTransform::RefreshLayout() {
  // Must come before the children, which read this element's rectangle and mirrored state.
  Reconcile();
  RefreshChildren();
}

void RectTransform::OnHierarchyChanged() {
  RefreshLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  return {TransformPoint(Vector3{r.x, r.y, 0}), TransformPoint(Vector3{r.x, r.y + r.height, 0}),
          TransformPoint(Vector3{r.x + r.width, r.y + r.height, 0}),
          TransformPoint(Vector3{r.x + r.width, r.y, 0})};
}

std::array<Vector3, 4> RectTransform::GetCanvasCorners() const {
  std::array<Vector3, 4> corners = GetWorldCorners();
  const Canvas* canvas = Canvas::RootCanvasOf(this);
  if (!canvas) return corners;
  for (Vector3& c : corners) {
    c = canvas->transform()->InverseTransformPoint(c);
    c.z = 0;
  }
  return corners;
}

// Expresses the point as fractions a and b along the bottom and left edges, which also works for
// rotated rectangles. With edges (100, 0) and (0, 50), a point offset by (25, 10) has det 5000, a
// = 0.25 and b = 0.2, so it is inside. Points on the border count as inside.
bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  const auto c = GetWorldCorners();
  const Vector2 o = c[0].xy(), u = c[3].xy() - o, v = c[1].xy() - o, d = world - o;
  const float det = u.x * v.y - u.y * v.x;
  if (std::fabs(det) < 1e-6f) return false;
  const float a = (d.x * v.y - d.y * v.x) / det;
  const float b = (u.x * d.y - u.y * d.x) / det;
  return a >= 0 && a <= 1 && b >= 0 && b <= 1;
}

}  // namespace fv
