#pragma once
// Keeps what moves inside an element from being drawn outside it.

#include "platform/core/Component.h"
#include "platform/ui/UiKind.h"

namespace fv {

// Clips the drawing of its element's descendants to the element's rectangle (its bounding box
// on screen), as a panel does with rows that slide in: they appear from the panel's edge
// instead of over its frame. Masks nest; the element's own graphics are not clipped.
class RectMask : public Component {
 public:
  static constexpr uint8_t kKind = kRectMaskKind;
  RectMask() {
    SetKind(kKind);
    ++live_;
  }
  ~RectMask() override { --live_; }
  const char* TypeName() const override { return "RectMask"; }
  // How many masks exist: drawing skips looking for them when there are none.
  static int liveCount() { return live_; }

 private:
  static inline int live_ = 0;
};

}  // namespace fv
