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

  fv::Transform* fill = nullptr;
  float width = 1.0f;  // world units of the full bar

 private:
  float value_ = 0;
};

}  // namespace flint
