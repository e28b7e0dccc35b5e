/*
 * Keeps a dimmed screen with one hole over a target, and decides which taps the mask swallows.
 * Guide picks the circle or the rectangle and starts its animation; each LateUpdate then advances
 * that shape, which writes its material, and Layout copies the material to the dim and the edge
 * pictures. Taps take a separate path: the mask's hit test asks Catches, which asks ReachesTarget
 * what a press there would really hit.
 */
#include "ui/GuideController.h"

#include "foundation/ClickManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CutoutDim.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuideUI.h"

namespace flint {
namespace {

// Walks up the parents, counting `t` itself, so a label inside a button counts as the button; a
// null `t` gives false.
bool IsSelfOrBelow(const fv::Transform* t, const fv::Transform* of) {
  for (; t; t = t->parent())
    if (t == of) return true;
  return false;
}

}  // namespace

// The hit test holds a Ref, so a mask that outlives this component stops catching taps instead of
// calling into a dead object.
void GuideController::Awake() {
  if (!mask) mask = gameObject()->GetComponent<fv::Image>();
  if (!mask) {
    fv::Log::Error("mask 初始化失败!");
    return;
  }
  fv::Ref<GuideController> self(this);
  mask->SetHitTest([self](fv::Vector2 screen) { return self && self->Catches(screen); });
}

void GuideController::Guide(fv::RectTransform* t, GuideType type, float scale, float scaleTime,
                            TranslateType translateType, float tranTime) {
  target = t;
  guideType = type;
  if (type == GuideType::Circle)
    circleGuide.Guide(&circleMat, t, scale, scaleTime, translateType, tranTime);
  else
    rectGuide.Guide(&rectMat, t, scale, scaleTime, translateType, tranTime);
  // The other shape's material starts where this one's centre is, so a change of shape with a
  // glide starts from the hole the player saw.
  (type == GuideType::Circle ? rectMat : circleMat).center = Material().center;
  // Drawn now rather than at the next LateUpdate, so the old hole does not linger over the new
  // step.
  Layout();
}

GuideBase& GuideController::Shape() {
  return guideType == GuideType::Circle ? static_cast<GuideBase&>(circleGuide) : rectGuide;
}
const GuideBase& GuideController::Shape() const {
  return guideType == GuideType::Circle ? static_cast<const GuideBase&>(circleGuide) : rectGuide;
}
const GuideMaterial& GuideController::Material() const {
  return guideType == GuideType::Circle ? circleMat : rectMat;
}

fv::Vector3 GuideController::Center() const {
  return Shape().material ? Shape().material->center : fv::Vector3{};
}

// A circle gives its radius for both axes, so Layout can treat both shapes alike.
fv::Vector2 GuideController::HoleHalfSize() const {
  const GuideMaterial& m = Material();
  return guideType == GuideType::Circle ? fv::Vector2{m.slider, m.slider}
                                        : fv::Vector2{m.sliderX, m.sliderY};
}

// Judged by the target's own rectangle, not the drawn hole, so a hole still shrinking does not
// change which taps pass.
bool GuideController::Catches(fv::Vector2 screen) const {
  if (!target || probing_) return false;
  if (!target->ContainsWorldPoint(screen) || !passesTaps) return true;
  return !ReachesTarget(screen);
}

// The raycast runs the mask's own hit test again; `probing_` makes Catches answer false meanwhile,
// which keeps the mask out of the results and ends the recursion. Only the front element counts,
// so a panel over the target blocks it.
bool GuideController::ReachesTarget(fv::Vector2 screen) const {
  probing_ = true;
  const std::vector<fv::Graphic*> below = fv::EventSystem::RaycastAll(screen);
  probing_ = false;
  if (!below.empty()) return IsSelfOrBelow(below.front()->transform(), target);
  // Nothing of the interface there: the press goes on to the world, which gives it to the
  // object drawn in front.
  const GuideUI* marker = target->gameObject()->GetComponent<GuideUI>();
  // A target without a marker, or a marker that follows nothing, has no world object to reach, so
  // the tap is caught.
  const fv::Transform* follows = marker ? marker->target.get() : nullptr;
  fv::Camera* camera = fv::Camera::main();
  if (!follows || !camera) return false;
  const fv::Vector2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  const fv::Collider2D* taker = ClickManager::TopmostAt(world);
  return taker && IsSelfOrBelow(taker->transform(), follows);
}

// Tick comes first, so Layout draws this frame's centre and size.
void GuideController::LateUpdate() {
  Shape().Tick(fv::Time::deltaTime());
  Layout();
}

void GuideController::Layout() {
  const bool hole = target != nullptr;
  if (dim && dim->gameObject()->activeSelf() != hole) dim->gameObject()->SetActive(hole);
  if (circleEdge) circleEdge->gameObject()->SetActive(hole && guideType == GuideType::Circle);
  if (rectEdge) rectEdge->gameObject()->SetActive(hole && guideType == GuideType::Rect);
  if (!hole) return;
  const fv::Vector3 c = Material().center;
  const fv::Vector2 half = HoleHalfSize();
  if (dim)
    dim->SetHole({c.x, c.y}, half,
                 guideType == GuideType::Circle ? fv::CutoutDim::Shape::Ellipse
                                                : fv::CutoutDim::Shape::Rect);
  // The edges keep one drawn size and scale, so an animating hole does not redraw its art.
  for (fv::RectTransform* edge : {circleEdge, rectEdge}) {
    if (!edge) continue;
    edge->SetAnchoredPosition({c.x, c.y});
    // A half extent of 100 gives 2 * 100 / 400 = 0.5.
    edge->SetLocalScale({2 * half.x / kEdgeBaseSize, 2 * half.y / kEdgeBaseSize, 1});
  }
}

}  // namespace flint
