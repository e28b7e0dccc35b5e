#pragma once
// Where content sits inside a rectangle: nine anchors.

namespace fv {

// Upper/Middle/Lower by Left/Center/Right, in reading order.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The horizontal share of the free space placed before the content: 0, 0.5 or 1.
constexpr float AnchorFractionX(TextAnchor a) {
  return static_cast<int>(a) % 3 * 0.5f;
}
// The vertical share of the free space placed below the content: 1 (upper), 0.5, 0 (lower).
constexpr float AnchorFractionY(TextAnchor a) {
  return 1.0f - static_cast<int>(a) / 3 * 0.5f;
}

}  // namespace fv
