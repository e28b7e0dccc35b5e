#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/time/Clock.h"

using namespace fv;

namespace {

// Runs a test in a fixed time zone (POSIX rules, so no zone database is needed).
class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) oldTz_ = tz;
    UseZone("EST5EDT,M3.2.0,M11.1.0");
  }
  void TearDown() override {
    Clock::UseSystemClock();
    if (oldTz_)
      setenv("TZ", oldTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void UseZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  std::optional<std::string> oldTz_;
};

TEST_F(ClockTest, FixedClockMovesOnlyWhenAdvanced) {
  Clock::SetNow(DateTime(2026, 12, 22, 9, 0, 0));
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 22, 9, 0, 0));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 12, 22, 14, 0, 0));  // EST is UTC-5 in December

  // One hour of headless frames lands on the hour exactly, with no per-frame rounding drift.
  for (int frame = 0; frame < 60 * 3600; ++frame) Clock::Advance(1.0 / 60);
  EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 22, 10, 0, 0));
  Clock::Advance(-86400);
  EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 21, 10, 0, 0));
}

TEST_F(ClockTest, LocalTimeFollowsTheZoneAcrossDaylightSaving) {
  // 2026-03-08 02:00 local the clocks jump to 03:00.
  Clock::SetNow(DateTime(2026, 3, 8, 1, 30));
  Clock::Advance(3600);
  EXPECT_EQ(Clock::Now(), DateTime(2026, 3, 8, 3, 30));
  EXPECT_EQ(Clock::UtcNow(), DateTime(2026, 3, 8, 7, 30));

  UseZone("<+08>-8");
  EXPECT_EQ(Clock::Now(), DateTime(2026, 3, 8, 15, 30));
  EXPECT_EQ(Clock::ToUtc(Clock::ToLocal(DateTime(2026, 6, 1, 12, 0, 0, 7))),
            DateTime(2026, 6, 1, 12, 0, 0, 7));
}

TEST_F(ClockTest, SystemClockWithAnOffset) {
  Clock::UseSystemClock();
  EXPECT_FALSE(Clock::IsFixed());
  auto systemUtc = [] { return DateTime::FromMillis(int64_t{std::time(nullptr)} * 1000); };
  EXPECT_LT(std::abs((Clock::UtcNow() - systemUtc()).TotalSeconds()), 2.0);
  EXPECT_LT(std::abs((Clock::Now() - Clock::ToLocal(systemUtc())).TotalSeconds()), 2.0);

  Clock::Advance(7200);
  EXPECT_NEAR((Clock::UtcNow() - systemUtc()).TotalSeconds(), 7200, 2.0);
  Clock::UseSystemClock();
  EXPECT_LT(std::abs((Clock::UtcNow() - systemUtc()).TotalSeconds()), 2.0);
}

// Time that is added stops at the ends of what the clock and the calendar hold instead of
// wrapping round into the distant past ("restart +1e10" once stored 1680).
TEST_F(ClockTest, AddedTimeSaturatesInsteadOfWrapping) {
  Clock::SetNow(DateTime(2199, 12, 31, 23, 0, 0));
  const DateTime start = Clock::Now();
  DateTime last = start;
  for (double step : {1e10, 1e10, 1e300, std::numeric_limits<double>::infinity()}) {
    Clock::Advance(step);
    EXPECT_GE(Clock::Now(), last) << step;
    last = Clock::Now();
  }
  EXPECT_GE(Clock::Now().Year(), 2262);
  Clock::UseSystemClock();
  Clock::Advance(1e300);
  EXPECT_GT(Clock::Now().Year(), 2200);

  const DateTime d(2026, 12, 22);
  EXPECT_EQ(d.AddSeconds(1e300).ToIso(), "9999-12-31T23:59:59.999");
  EXPECT_EQ(d.AddSeconds(-1e300).Year(), 1);
  EXPECT_EQ(d.AddSeconds(std::nan("")), d);
  EXPECT_EQ((d + TimeSpan::FromSeconds(1e300)).Year(), 9999);
  EXPECT_EQ((d - TimeSpan::FromSeconds(1e300)).Year(), 1);
}

}  // namespace
