#pragma once
// The tutorial's dimming mask: the whole screen dimmed except a hole over the step's target.

#include <array>

#include "platform/core/Component.h"
#include "ui/CircleGuide.h"
#include "ui/RectGuide.h"

namespace fv {
class Image;
class RectTransform;
}  // namespace fv

namespace flint {

// Draws the dim as four pieces around the hole and an edge picture on it, and lets a tap through
// only inside the target: a tap elsewhere is caught by the mask and does nothing.
class GuideController : public fv::Component {
 public:
  const char* TypeName() const override { return "GuideController"; }
  void Awake() override;
  void LateUpdate() override;

  // Moves the hole onto `target` (null: no hole, every tap passes).
  void Guide(fv::RectTransform* target, GuideType guideType, float scale, float scaleTime,
             TranslateType translateType, float tranTime);
  // The current "_Center" of the shape's material, or (0, 0, 0) before it has one.
  fv::Vector3 Center() const;
  // Whether a tap at `screen` is caught by the mask.
  bool Catches(fv::Vector2 screen) const;
  // The hole's current half extents, in canvas units.
  fv::Vector2 HoleHalfSize() const;

  CircleGuide circleGuide;
  RectGuide rectGuide;
  GuideMaterial rectMat, circleMat;
  fv::Image* mask = nullptr;  // the full-screen image that takes the taps
  fv::RectTransform* target = nullptr;
  GuideType guideType = GuideType::Circle;
  // The dim around the hole (top, bottom, left, right) and the hole's two edge pictures.
  std::array<fv::RectTransform*, 4> dim{};
  fv::RectTransform* circleEdge = nullptr;
  fv::RectTransform* rectEdge = nullptr;
  // The size the edge pictures are drawn at before scaling, canvas units.
  static constexpr float kEdgeBaseSize = 400.0f;

 private:
  GuideBase& Shape();
  const GuideBase& Shape() const;
  const GuideMaterial& Material() const;
  void Layout();
};

}  // namespace flint
