#include "ui/RectGuide.h"

namespace flint {

void RectGuide::Measure() {
  width = HalfWidth();
  height = HalfHeight();
}

void RectGuide::BeginScale(float scale) {
  Measure();
  // The final size shows on this frame; the animation from the start size begins on the next.
  if (material) {
    material->sliderX = width;
    material->sliderY = height;
  }
  scaleWidth = width * scale;
  scaleHeight = height * scale;
}

void RectGuide::ApplyScale(float t) {
  scaleWidth = width * startScale;
  scaleHeight = height * startScale;
  if (!material) return;
  material->sliderX = scaleWidth + (width - scaleWidth) * t;
  material->sliderY = scaleHeight + (height - scaleHeight) * t;
}

}  // namespace flint
