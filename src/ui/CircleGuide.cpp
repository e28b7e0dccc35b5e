/*
 * Sizes a round hole for GuideBase's animation; half extents of 30 and 40 give a final radius of
 * 50.
 */
#include "ui/CircleGuide.h"

#include <cmath>

namespace flint {

void CircleGuide::Measure() {
  r = std::sqrt(HalfWidth() * HalfWidth() + HalfHeight() * HalfHeight());
}

void CircleGuide::BeginScale(float scale) {
  Measure();
  scaleR = r * scale;
  if (material) material->slider = scaleR;
}

void CircleGuide::ApplyScale(float t) {
  // Derived from r again, because Tick may just have measured a target that has grown.
  scaleR = r * startScale;
  if (material) material->slider = scaleR + (r - scaleR) * t;
}

}  // namespace flint
