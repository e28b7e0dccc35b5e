/*
 * Checks that static Random calls repeat for a given seed and that their results keep within the
 * promised bounds. The draws share one hidden state, so each test seeds before its first draw, and
 * no result hangs on which test ran earlier.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/time/Random.h"

using namespace fv;

namespace {

TEST(RandomTest, SameSeedSameSequence) {
  // Mixing the three kinds of draw makes the comparison fail if one of them takes its numbers from
  // anywhere but the seeded state.
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(-5.0f, 5.0f));
      out.push_back(Random::InsideUnitCircle().x);
    }
    return out;
  };
  Random::Seed(42);
  std::vector<float> first = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangesExcludeTheirEnd) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(9, 2), 9);
  // The widest range must not overflow while computing its span.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangesAndCircleStayInside) {
  Random::Seed(11);
  double sumX = 0, sumY = 0;
  // For points spread evenly over the disc a coordinate deviates by 0.5, so the mean of 20000
  // deviates by about 0.0035, far inside the 0.02 margin.
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    float f = Random::Range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
    Vector2 p = Random::InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    sumX += p.x;
    sumY += p.y;
  }
  // Centred: a sampler biased towards one side would show here.
  EXPECT_NEAR(sumX / n, 0, 0.02);
  EXPECT_NEAR(sumY / n, 0, 0.02);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

}  // namespace
