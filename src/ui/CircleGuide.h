#pragma once
// A round hole: its final radius is half the target's diagonal.

#include "ui/GuideBase.h"

namespace flint {

class CircleGuide : public GuideBase {
 public:
  float r = 0;       // final radius
  float scaleR = 0;  // start radius

 protected:
  void Measure() override;
  void BeginScale(float scale) override;
  void ApplyScale(float t) override;
};

}  // namespace flint
