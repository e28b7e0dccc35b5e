#pragma once
// A rectangular hole: its final half extents are the target's.

#include "ui/GuideBase.h"

namespace flint {

class RectGuide : public GuideBase {
 public:
  float width = 0, height = 0;            // final half extents
  float scaleWidth = 0, scaleHeight = 0;  // start half extents

 protected:
  void Measure() override;
  void BeginScale(float scale) override;
  void ApplyScale(float t) override;
};

}  // namespace flint
