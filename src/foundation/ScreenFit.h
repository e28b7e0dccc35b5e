#pragma once
// The interface scale of the screen in use, which the game manager works out at start and the
// main screen reads; it lives below both so the interface needs nothing of the economy.

#include <algorithm>

namespace flint {

// The canvas is 1920 units high and as wide as the screen's shape makes it; panels are authored
// for 1080 units of width.
class ScreenFit {
 public:
  static constexpr float kCanvasHeight = 1920.0f;
  static constexpr float kAuthoredWidth = 1080.0f;

  // Computes screenWide and the two interface scales for a screen of w × h pixels.
  static void Compute(int w, int h) {
    screenWide = static_cast<float>(w) * kCanvasHeight / static_cast<float>(h);
    UIScale_L = screenWide / kAuthoredWidth;
    UIScale_S = std::min(UIScale_L, 1.0f);
  }

  // The canvas width in units.
  static inline float screenWide = kAuthoredWidth;
  // The canvas width against the authored width: what wide controls scale by.
  static inline float UIScale_L = 1;
  // The same, never above 1: what controls that must not grow scale by.
  static inline float UIScale_S = 1;
};

}  // namespace flint
