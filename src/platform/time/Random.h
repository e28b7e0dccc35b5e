#pragma once
// The game's one source of randomness, seedable so runs and tests can be replayed.

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace fv {

// Random numbers from a single engine. The mapping to ranges is our own rather than the
// standard distributions', so a seed gives the same game on every compiler.
class Random {
 public:
  // Restarts the sequence; the same seed gives the same numbers.
  static void Seed(uint64_t seed);
  // An integer in [min, maxExclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float Value();
  // A point inside (or on) the unit circle, uniform over its area.
  static Vector2 InsideUnitCircle();

 private:
  static std::mt19937_64& Engine();
};

}  // namespace fv
