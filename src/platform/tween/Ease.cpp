/*
 * Bends linear progress into eased progress with one formula per curve, and maps curves to and
 * from their names. Evaluate pins the ends, then switches on the type; the in-out curves pass
 * through 0.5 halfway, where the two-part ones change formula. Names sit in one table indexed by
 * the enum value, which Name reads directly and Parse searches.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/core/Log.h"

namespace fv {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted to its own low point. They join at 1: the first ends at
// t = 1/d, where n / (d * d) = 1, and the second dips to 0.75 at 1.5/d before returning to 1 at
// 2/d.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In, out and in-out forms of t^k.
float PowIn(float t, int k) {
  return std::pow(t, static_cast<float>(k));
}
float PowOut(float t, int k) {
  return 1 - std::pow(1 - t, static_cast<float>(k));
}
// Both halves give 0.5 at the middle, so the curve has no jump. For k = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowInOut(float t, int k) {
  return t < 0.5f ? std::pow(2.f, static_cast<float>(k - 1)) * std::pow(t, static_cast<float>(k))
                  : 1 - std::pow(-2 * t + 2, static_cast<float>(k)) / 2;
}

// The order must follow Ease::Type exactly, because the index is the enum value. A missing entry
// would leave a null pointer at the end for Parse to compare with.
constexpr const char* kNames[Ease::kTypeCount] = {
    "Linear",      "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
    "InOutQuad",   "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
    "InOutQuart",  "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
    "InOutExpo",   "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce",
};

}  // namespace

float Ease::Evaluate(Type type, float t, float s) {
  // The ends are pinned so that a finished tween lands exactly on its value whatever the curve's
  // rounding (the Expo and Elastic formulas miss 1 by a hair).
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (type) {
    case Linear:
      return t;
    case InSine:
      return 1 - std::cos(t * kPi / 2);
    case OutSine:
      return std::sin(t * kPi / 2);
    case InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case InQuad:
      return t * t;
    case OutQuad:
      return t * (2 - t);
    case InOutQuad:
      return PowInOut(t, 2);
    case InCubic:
      return PowIn(t, 3);
    case OutCubic:
      return PowOut(t, 3);
    case InOutCubic:
      return PowInOut(t, 3);
    case InQuart:
      return PowIn(t, 4);
    case OutQuart:
      return PowOut(t, 4);
    case InOutQuart:
      return PowInOut(t, 4);
    case InQuint:
      return PowIn(t, 5);
    case OutQuint:
      return PowOut(t, 5);
    case InOutQuint:
      return PowInOut(t, 5);
    case InExpo:
      return std::pow(2.f, 10 * t - 10);
    case OutExpo:
      // Just below t = 1 this reaches only 1 - 1/1024, about 0.999; the pinned end covers the last
      // step.
      return 1 - std::pow(2.f, -10 * t);
    case InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case InCirc:
      return 1 - std::sqrt(1 - t * t);
    case OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case InBack:
      // Runs below 0 at first: with s = 1.70158, t = 0.5 gives about -0.088. Callers must
      // therefore interpolate without clamping.
      return (s + 1) * t * t * t - s * t * t;
    case OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case InOutBack: {
      // The larger overshoot makes up for each half being drawn at half height. It cancels out at
      // t = 0.5, where both branches give 0.5.
      const float c = s * 1.525f;
      if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case InElastic:
      // The sine repeats every 0.3 of t, while the power of two makes the swings grow towards the
      // end.
      return -std::pow(2.f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case OutElastic:
      return std::pow(2.f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case InOutElastic: {
      // At t = 0.5 the angle is -pi/2, so w is -1 and both branches give 0.5.
      const float w = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * w) / 2
                      : (std::pow(2.f, -20 * t + 10) * w) / 2 + 1;
    }
    case InBounce:
      // The out curve turned around in both time and value, so the small bounces come first.
      return 1 - BounceOut(1 - t);
    case OutBounce:
      return BounceOut(t);
    case InOutBounce:
      return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum's names, which then moves linearly.
  return t;
}

const char* Ease::Name(Type type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kTypeCount ? kNames[i] : "Unknown";
}

std::optional<Ease> Ease::Parse(std::string_view name) {
  // The match is exact, including case, and the result carries the default overshoot.
  for (int i = 0; i < kTypeCount; ++i)
    if (name == kNames[i]) return Ease(static_cast<Type>(i));
  return std::nullopt;
}

Ease Ease::FromName(std::string_view name) {
  if (auto e = Parse(name)) return *e;
  // The key includes the name, so the warning is tracked for each misspelling separately.
  Log::WarnOnce("ease:" + std::string(name),
                fmt::format("unknown ease \"{}\": using {} (names look like \"OutBack\")", name,
                            Name(kDefault)));
  return Ease();
}

}  // namespace fv
