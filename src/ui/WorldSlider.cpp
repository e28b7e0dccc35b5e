#include "ui/WorldSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace flint {

void WorldSlider::SetValue(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  if (!fill) return;
  // A countdown's bar grows a little every frame; drawn in small steps it reads the same and leaves
  // the frames between steps unchanged, so an idle farm is not redrawn 60 times a second.
  const float shown = std::round(value_ * kDrawnSteps) / kDrawnSteps;
  if (auto* picture = fill->gameObject()->GetComponent<fv::SpriteRenderer>())
    picture->SetFillAmount(shown);
}

}  // namespace flint
