/*
 * Holds a value within a range and shows it on an optional fill rectangle, fill image and handle.
 * Every change of value or range ends in Set, which limits the value, updates the visuals and then
 * notifies if asked. Pointer positions enter as a fraction of the track and follow the same path.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fv {

void Slider::SetRange(float min, float max) {
  min_ = min;
  // A maximum below the minimum collapses the range to one point: (5, 2) becomes 5..5, which
  // normalizedValue reports as 0 instead of dividing by zero.
  max_ = std::max(min, max);
  Set(value_, false);  // configuring the range is not a change by the player
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, false);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
  SetValue(min_ + (max_ - min_) * n);
}

void Slider::Set(float v, bool notify) {
  v = std::clamp(v, min_, max_);
  if (wholeNumbers_) v = std::round(v);
  // Compared after limiting and rounding, so with whole numbers a move from 3.2 to 3.4 stays at 3
  // and notifies nobody.
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because a new range moves its fraction. Being ahead of the
  // callback, it lets listeners find the visuals up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  UpdateVisuals();
}

void Slider::SetFillImage(Image* fill) {
  fillImage_ = fill;
  if (fill) {
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Image::kFillOriginLeft);
  }
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (RectTransform* f = fill_.get()) f->SetAnchors({0, 0}, {n, 1});
  if (Image* f = fillImage_.get()) f->SetFillAmount(n);
  // Both x anchors sit at n, so the handle moves along its parent while its width comes from its
  // size delta alone.
  if (RectTransform* h = handle_.get()) h->SetAnchors({n, 0}, {n, 1});
}

void Slider::SetFromPointer(Vector2 screen) {
  if (!interactable_ || !CanvasGroup::AllowsInteraction(this)) return;
  // The track is the fill's parent (the fill area), else the slider itself.
  Transform* fill = fill_ ? static_cast<Transform*>(fill_.get())
                          : (fillImage_ ? fillImage_->transform() : nullptr);
  RectTransform* track = fill ? dynamic_cast<RectTransform*>(fill->parent()) : nullptr;
  if (!track) track = dynamic_cast<RectTransform*>(transform());
  if (!track) return;
  const Rect r = track->rect();
  if (r.width <= 0) return;
  const Vector3 local = track->InverseTransformPoint(Vector3{screen.x, screen.y, 0});
  // r.x is the left edge relative to the pivot. On a 200-wide track with a centred pivot it is
  // -100, so a local x of 50 gives 0.75, or 7.5 in a range of 0..10.
  SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

}  // namespace fv
