#pragma once
// A tween of one value read and written through a getter and a setter.

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/TweenNode.h"

namespace fv {

// Interpolation and offset for each value type a tween can drive. Other modules add a type by
// specialising this in namespace fv.
template <class T>
struct TweenMath;

template <>
struct TweenMath<float> {
  static float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, t); }
  static float Add(float a, float b) { return a + b; }
};
template <>
struct TweenMath<Vector2> {
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
};
template <>
struct TweenMath<Vector3> {
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, t); }
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
};
template <>
struct TweenMath<Color> {
  static Color Lerp(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
  }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

// Drives a value from where it is when the tween starts (or from a fixed value) to an end.
template <class T>
class PropertyTween : public TweenNode {
 public:
  // Starts from whatever `getter` reads when the tween first plays.
  PropertyTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  // Starts from `start` whatever the target holds.
  PropertyTween(T start, T end, std::function<void(T)> setter)
      : setter_(std::move(setter)), start_(start), end_(end) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Begin() override {
    if (getter_) start_ = getter_();
    if (relative) end_ = TweenMath<T>::Add(start_, end_);
  }
  void ApplyProgress(float p) override {
    if (!setter_) return;
    // Exact ends, so the last frame of a tween shows precisely its end value.
    if (p == 1.f)
      setter_(end_);
    else if (p == 0.f)
      setter_(start_);
    else
      setter_(TweenMath<T>::Lerp(start_, end_, p));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_{};
};

}  // namespace fv
