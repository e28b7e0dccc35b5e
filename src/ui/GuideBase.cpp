#include "ui/GuideBase.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace flint {
namespace {

// Corners that reach past any screen: the hole covers everything when there is no target.
constexpr float kNoTargetExtent = 2000.0f;

fv::Vector3 Lerp(fv::Vector3 a, fv::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

float GuideBase::Advance(float timer, float dt, float duration) {
  if (duration <= 0) return 1.0f;
  return timer + dt / duration;
}

void GuideBase::Guide(GuideMaterial* mat, fv::RectTransform* t, float scale, float time,
                      TranslateType type, float tranTime) {
  material = mat;
  target = t;
  if (target) {
    ReadCorners();
    if (type == TranslateType::Direct) {
      if (material) material->center = center;
      isMoving = false;
    } else {
      startCenter = material ? material->center : fv::Vector3{};
      centerTimer = 0;
      centerTime = tranTime;
      isMoving = true;
    }
  } else {
    center = {};
    const float e = kNoTargetExtent;
    targetCorners = {fv::Vector3{-e, -e, 0}, fv::Vector3{-e, e, 0}, fv::Vector3{e, e, 0},
                     fv::Vector3{e, -e, 0}};
    isMoving = false;
  }
  startScale = scale;
  BeginScale(scale);
  scaleTime = time;
  scaleTimer = 0;
  isScaling = true;
  // An instant step shows its final hole on this frame already.
  if (scaleTime <= 0) Tick(0);
}

void GuideBase::ReadCorners() {
  targetCorners = target->GetCanvasCorners();
  for (fv::Vector3& c : targetCorners) c.z = 0;
  center = {targetCorners[0].x + HalfWidth(), targetCorners[0].y + HalfHeight(), 0};
}

void GuideBase::Tick(float dt) {
  if (target) {
    ReadCorners();
    Measure();
    if (!isMoving && material) material->center = center;
  }
  if (isScaling) {
    scaleTimer = Advance(scaleTimer, dt, scaleTime);
    if (scaleTimer >= 1) {
      isScaling = false;
      scaleTimer = 0;
    }
  }
  if (isMoving) {
    centerTimer = Advance(centerTimer, dt, centerTime);
    if (material) material->center = Lerp(startCenter, center, std::clamp(centerTimer, 0.0f, 1.0f));
    if (centerTimer >= 1) isMoving = false;
  }
  // Once the scaling ends (on the frame it ends, too) the hole has its final size exactly.
  ApplyScale(isScaling ? std::clamp(scaleTimer, 0.0f, 1.0f) : 1.0f);
}

}  // namespace flint
