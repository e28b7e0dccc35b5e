#pragma once
// A small progress bar drawn in the world: a background sprite and a fill cut at the value.

#include "platform/core/Component.h"

namespace fv {
class Transform;
}

namespace flint {

// Lives on the bar's object; `fill` is a child whose sprite spans the full bar. The sprite shows
// its part from the left edge up to the value, so the bar reads left to right and the fill's
// rounded ends stay inside the bar's at every value.
class WorldSlider : public fv::Component {
 public:
  const char* TypeName() const override { return "WorldSlider"; }

  // Shows `v` of the bar, clamped to 0 .. 1.
  void SetValue(float v);
  float value() const { return value_; }

  // The fill moves in steps of 1/kDrawnSteps of the bar: about two pixels of a plot's or an
  // animal's bar on a full-height phone screen, a step every 0.6 s for the quickest crop.
  static constexpr float kDrawnSteps = 64.0f;

  fv::Transform* fill = nullptr;
  float width = 1.0f;  // world units of the full bar

 private:
  float value_ = 0;
};

}  // namespace flint
