#pragma once
// The tutorial's dimming mask: the whole screen dimmed except a hole over the step's target.

#include "platform/core/Component.h"
#include "ui/CircleGuide.h"
#include "ui/RectGuide.h"

namespace fv {
class CutoutDim;
class Image;
class RectTransform;
}  // namespace fv

namespace flint {

// Draws the dim as one piece with the hole cut out and an edge picture on it, and lets a tap
// through only inside the target, and there only when it would reach the target itself: a tap
// elsewhere, or on something else the hole happens to show (a neighbouring plot, a worker standing
// on the plot, a panel that covers the button), is caught by the mask and does nothing, so no tap
// can open what the next step's hole would then sit under.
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
  // Whether a press at `screen` would reach the target: the interface element or what lies
  // under it, or for a marker over the world, the world object the marker stands over.
  bool ReachesTarget(fv::Vector2 screen) const;
  // The hole's current half extents, in canvas units.
  fv::Vector2 HoleHalfSize() const;

  CircleGuide circleGuide;
  RectGuide rectGuide;
  GuideMaterial rectMat, circleMat;
  fv::Image* mask = nullptr;  // the full-screen image that takes the taps
  fv::RectTransform* target = nullptr;
  GuideType guideType = GuideType::Circle;
  // False while the step only shows its target: the hole then lets no tap through.
  bool passesTaps = true;
  // The dim with the hole cut out of it, and the hole's two edge pictures.
  fv::CutoutDim* dim = nullptr;
  fv::RectTransform* circleEdge = nullptr;
  fv::RectTransform* rectEdge = nullptr;
  // The size the edge pictures are drawn at before scaling, canvas units.
  static constexpr float kEdgeBaseSize = 400.0f;

 private:
  GuideBase& Shape();
  const GuideBase& Shape() const;
  const GuideMaterial& Material() const;
  void Layout();
  // Set while ReachesTarget asks the interface what lies under the mask, which asks the mask
  // again: the mask then stands aside.
  mutable bool probing_ = false;
};

}  // namespace flint
