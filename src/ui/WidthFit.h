#pragma once
// Keeps a full-screen layer inside narrow screens.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace flint {

// Placed on a layer that fills the canvas: windows on it are laid out for a canvas at least
// `minWidth` units wide (a 9:16 screen). On taller, narrower screens the canvas is only ~860
// units wide, so the layer is scaled down as a whole and its rectangle grown by the same
// factor, which keeps every window on screen and every full-screen dim covering the screen.
class WidthFit : public fv::Component {
 public:
  // Canvas width of a 9:16 screen, in canvas units.
  static constexpr float kDesignWidth = 1080.0f;

  const char* TypeName() const override { return "WidthFit"; }
  void Awake() override;
  void Update() override;

  float minWidth = kDesignWidth;

 private:
  void Fit();
  fv::Vector2 fittedFor_{-1, -1};
};

}  // namespace flint
