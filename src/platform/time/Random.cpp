#include "platform/time/Random.h"

namespace fv {
namespace {

// Floats in [0, 1] take 24 random bits: every step is exactly representable, and 1 is reachable.
constexpr int kFloatBits = 24;
constexpr float kFloatSteps = static_cast<float>((1u << kFloatBits) - 1);

}  // namespace

std::mt19937_64& Random::Engine() {
  // Unseeded runs differ from each other, as a player expects.
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}

void Random::Seed(uint64_t seed) {
  Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejecting the few low values that would make some results likelier than others.
  const uint64_t threshold = (0 - span) % span;
  uint64_t r;
  do r = Engine()();
  while (r < threshold);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
  return static_cast<float>(Engine()() >> (64 - kFloatBits)) / kFloatSteps;
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vector2 Random::InsideUnitCircle() {
  while (true) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace fv
