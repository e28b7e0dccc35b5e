#pragma once
// Keeps top-anchored controls out of the notch of tall phones.

#include "platform/core/Component.h"

namespace flint {

// Placed on a control anchored to the top of the canvas: on a screen taller than 9:16 (where
// phones put their camera notch and status bar) it sits `margin` canvas units lower than its
// authored place; on 9:16 and wider screens it stays where it was laid out.
class TopInset : public fv::Component {
 public:
  static constexpr float kTallScreenMargin = 90.0f;

  const char* TypeName() const override { return "TopInset"; }
  void Awake() override;
  void Update() override;

  float margin = kTallScreenMargin;

 private:
  void Fit();
  float authoredY_ = 0;
  float fittedWidth_ = -1;
};

}  // namespace flint
