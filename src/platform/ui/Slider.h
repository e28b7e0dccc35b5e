#pragma once
// A value between a minimum and a maximum, shown as a fill and set by dragging.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UIEvent.h"

namespace fv {

class Image;
class RectTransform;

// Fills left to right: the fill rectangle's anchors span 0..normalizedValue of its parent
// (the fill area), and an optional handle sits at the value. A press or drag sets the value
// from the pointer while interactable. With a fill picture instead, the picture keeps the
// whole track and shows its part up to the value (a bar with rounded ends).
class Slider : public Component, public PointerHandler {
 public:
  const char* TypeName() const override { return "Slider"; }

  // Called with the new value whenever it changes (not by SetValueWithoutNotify).
  UIEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  // Rounds values to whole numbers.
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }

  RectTransform* fillRect() const { return fill_.get(); }
  void SetFillRect(RectTransform* fill);
  // A picture cut at the value rather than squeezed into it: its ends keep the track's shape at
  // every value, where a rounded fill squeezed to a sliver stood out of the track's round end.
  // It fills from the reading side (from the right in a mirrored layout).
  Image* fillImage() const { return fillImage_.get(); }
  void SetFillImage(Image* fill);
  RectTransform* handleRect() const { return handle_.get(); }
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(Vector2 screen) override { SetFromPointer(screen); }
  void OnDrag(Vector2 screen) override { SetFromPointer(screen); }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(Vector2 screen);

  float min_ = 0, max_ = 1, value_ = 0;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  Ref<RectTransform> fill_, handle_;
  Ref<Image> fillImage_;
};

}  // namespace fv
