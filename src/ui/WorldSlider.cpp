#include "ui/WorldSlider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace flint {

void WorldSlider::SetValue(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  if (!fill) return;
  fv::Vector3 s = fill->localScale();
  s.x = value_;
  fill->SetLocalScale(s);
  fv::Vector3 p = fill->localPosition();
  p.x = -width * (1.0f - value_) / 2.0f;
  fill->SetLocalPosition(p);
}

}  // namespace flint
