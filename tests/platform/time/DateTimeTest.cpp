/*
 * Checks the calendar arithmetic of DateTime from year 1 to year 9999, on both sides of 1970.
 * Values are built from parts or ISO text, moved by spans, and compared as whole values or field
 * by field through the Parts helpers. The constructor rolls impossible dates over while FromParts
 * and ParseIso refuse them, and the tests pin down that difference.
 */
#include <gtest/gtest.h>

#include "platform/time/DateTime.h"

using namespace fv;

namespace {

// Of and the case tables fill this by position, so the order of the fields matters.
struct Parts {
  int y, mo, d, h, mi, s, ms;
};

Parts Of(const DateTime& t) {
  return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second(), t.Millisecond()};
}

void ExpectParts(const DateTime& t, Parts p) {
  // std::tie holds references, so the parts need a named variable that lives through the
  // comparison.
  Parts a = Of(t);
  EXPECT_EQ(std::tie(a.y, a.mo, a.d, a.h, a.mi, a.s, a.ms),
            std::tie(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms))
      << t.ToIso();
}

TEST(DateTimeTest, CalendarPartsRoundTripAcrossEras) {
  const Parts cases[] = {
      {2026, 12, 22, 9, 5, 3, 250},    {2024, 2, 29, 23, 59, 59, 999}, {2000, 2, 29, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 0},        {1969, 12, 31, 23, 59, 59, 1},  {1, 1, 1, 0, 0, 0, 0},
      {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const Parts& p : cases) ExpectParts(DateTime(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms), p);
  EXPECT_EQ(DateTime(), DateTime(1, 1, 1));
  // Weekdays count from Sunday as 0.
  EXPECT_EQ(DateTime(2026, 12, 22).DayOfWeek(), 2);  // a Tuesday
  EXPECT_EQ(DateTime(1969, 12, 28).DayOfWeek(), 0);
}

TEST(DateTimeTest, FromPartsRejectsWhatTheConstructorRollsOver) {
  // 2026 has no 29 February, so the extra day runs on into 1 March; month 13 likewise becomes
  // January of the next year.
  EXPECT_EQ(DateTime(2026, 2, 29), DateTime(2026, 3, 1));
  EXPECT_EQ(DateTime(2026, 13, 1), DateTime(2027, 1, 1));
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
  // 1900 is divisible by 100 but not by 400, so it is no leap year. Hour 24, day 0 and year 0 are
  // each just outside their range.
  const Parts bad[] = {{2026, 2, 29, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0},
                       {2026, 4, 31, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0, 0},
                       {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},
                       {1900, 2, 29, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0}};
  for (const Parts& p : bad)
    EXPECT_FALSE(DateTime::FromParts(p.y, p.mo, p.d, p.h, p.mi, p.s, p.ms))
        << p.y << "-" << p.mo << "-" << p.d << " " << p.h << ":" << p.mi;
}

TEST(DateTimeTest, ArithmeticCrossesMonthsYearsAndRounds) {
  DateTime t(2026, 12, 31, 23, 59, 30);
  EXPECT_EQ(t.AddSeconds(45), DateTime(2027, 1, 1, 0, 0, 15));
  EXPECT_EQ(t.AddDays(-365), DateTime(2025, 12, 31, 23, 59, 30));
  EXPECT_EQ(t.AddMinutes(1.5), DateTime(2027, 1, 1, 0, 1, 0));
  // Added time is rounded to the nearest millisecond: 0.4 ms vanishes and 0.6 ms becomes 1.
  EXPECT_EQ(t.AddSeconds(0.0004), t);
  EXPECT_EQ(t.AddSeconds(0.0006).Millisecond(), 1);
  EXPECT_EQ(t.Date(), DateTime(2026, 12, 31));
  // 18:00 here is six hours before 1970 begins. Cutting towards that point would give 1 January
  // 1970, so Date has to go back to the start of its own day.
  EXPECT_EQ(DateTime(1969, 12, 31, 18).Date(), DateTime(1969, 12, 31));

  // Whole days are cut towards zero: 27 days 23 hours is 27 days.
  DateTime a(2026, 1, 1), b = a.AddDays(27).AddHours(23);
  EXPECT_EQ((b - a).Days(), 27);
  // Rounding down instead of towards zero would give -28.
  EXPECT_EQ((a - b).Days(), -27);
  EXPECT_DOUBLE_EQ((b - a).TotalHours(), 27 * 24 + 23);
  EXPECT_DOUBLE_EQ((a.AddSeconds(90) - a).TotalSeconds(), 90);
  EXPECT_LT(a, b);
  EXPECT_EQ(a + (b - a), b);
}

TEST(DateTimeTest, IsoTextForLogsAndTheCommandLine) {
  EXPECT_EQ(DateTime(2026, 12, 22, 9, 0, 0).ToIso(), "2026-12-22T09:00:00");
  EXPECT_EQ(DateTime(2026, 12, 22, 9, 0, 0, 5).ToIso(), "2026-12-22T09:00:00.005");
  // "T" or a space may separate date and time, and seconds may be left out but minutes may not.
  // The fraction is a decimal part, so ".5" is 500 ms. A zone suffix such as "Z" is refused.
  struct Case {
    const char* text;
    std::optional<DateTime> value;
  } cases[] = {
      {"2026-12-22T09:00:00", DateTime(2026, 12, 22, 9)},
      {"2026-12-22 09:30", DateTime(2026, 12, 22, 9, 30)},
      {"2026-12-22", DateTime(2026, 12, 22)},
      {"2026-12-22T09:00:00.5", DateTime(2026, 12, 22, 9, 0, 0, 500)},
      {"2026-02-30", std::nullopt},
      {"2026-12-22T25:00", std::nullopt},
      {"2026-12-22T09", std::nullopt},
      {"2026-12-22T09:00:00Z", std::nullopt},
      {"22/12/2026", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTime::ParseIso(c.text), c.value) << c.text;
}

}  // namespace
