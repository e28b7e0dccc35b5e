#pragma once
// A small progress bar drawn in the world: a background sprite and a fill scaled along x.

#include "platform/core/Component.h"

namespace fv {
class Transform;
}

namespace flint {

// Lives on the bar's object; `fill` is a child whose sprite spans the full bar at scale 1. The
// fill keeps its left edge in place as it shrinks, so the bar reads left to right.
class WorldSlider : public fv::Component {
 public:
  const char* TypeName() const override { return "WorldSlider"; }

  // Shows `v` of the bar, clamped to 0 .. 1.
  void SetValue(float v);
  float value() const { return value_; }

  // The fill moves in steps of 1/kDrawnSteps of the bar: about two pixels of a plot's or an
  // animal's bar on a full-height phone screen, a step every 0.6 s for the quickest crop. Each
  // step draws the fill at a new width, which is made at that size once it has settled.
  static constexpr float kDrawnSteps = 64.0f;

  fv::Transform* fill = nullptr;
  float width = 1.0f;  // world units of the full bar

 private:
  float value_ = 0;
};

}  // namespace flint
