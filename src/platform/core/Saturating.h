#pragma once
// Arithmetic that stops at the ends of its type instead of wrapping round: a count at its top
// stays there rather than turning negative and spreading into every key computed from it.

#include <cmath>
#include <concepts>
#include <limits>

namespace fv {

// a + b, held at the largest or smallest T.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a × b, held at the largest or smallest T.
template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
  T product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// `value` rounded to the nearest T, held at T's ends; not-a-number gives 0.
template <std::integral T>
T SaturatingRound(double value) {
  if (std::isnan(value)) return 0;
  // Compared as doubles: the largest 64-bit integer rounds up to 2^63 there, so >= is right.
  if (value >= static_cast<double>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  if (value <= static_cast<double>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  return static_cast<T>(std::llround(value));
}

}  // namespace fv
