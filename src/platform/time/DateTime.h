#pragma once
// A calendar date and time of day, as the player's clock shows it.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Saturating.h"
#include "platform/time/TimeSpan.h"

namespace fv {

// A civil (wall-clock) date and time to the millisecond, in the proleptic Gregorian calendar.
// It carries no time zone: Clock decides whether it reads local or UTC. Arithmetic is plain
// calendar arithmetic, so adding a day always lands on the same time of day.
class DateTime {
 public:
  // 0001-01-01 00:00:00, the earliest date, as an unset value.
  constexpr DateTime() = default;
  // Out-of-range parts roll over (day 32 of a month is the 1st of the next); use FromParts to
  // reject them instead.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0);
  // The same, but nothing when a part is out of its range (month 13, 30 February, hour 24).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0, int millisecond = 0);
  // Milliseconds since 1970-01-01 00:00:00 of the same calendar (no zone involved).
  static constexpr DateTime FromMillis(int64_t ms) { return DateTime(ms, 0); }
  constexpr int64_t Millis() const { return ms_; }

  int Year() const;
  int Month() const;  // 1..12
  int Day() const;    // 1..31
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 for Sunday .. 6 for Saturday.
  int DayOfWeek() const;
  // Midnight at the start of the same day.
  DateTime Date() const;

  // Each rounds to the nearest millisecond; negative values go back.
  DateTime AddMilliseconds(double ms) const;
  DateTime AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1e3); }
  DateTime AddMinutes(double minutes) const { return AddMilliseconds(minutes * 6e4); }
  DateTime AddHours(double hours) const { return AddMilliseconds(hours * 3.6e6); }
  DateTime AddDays(double days) const { return AddMilliseconds(days * 8.64e7); }

  constexpr TimeSpan operator-(DateTime o) const { return TimeSpan::FromMilliseconds(ms_ - o.ms_); }
  constexpr DateTime operator+(TimeSpan t) const {
    return Held(SaturatingAdd(ms_, t.TotalMillisecondsWhole()));
  }
  constexpr DateTime operator-(TimeSpan t) const {
    return Held(SaturatingAdd(ms_, SaturatingMul<int64_t>(t.TotalMillisecondsWhole(), -1)));
  }
  constexpr auto operator<=>(const DateTime&) const = default;

  // "2026-12-22T09:05:03", with ".250" when there are milliseconds: logs, the command line.
  std::string ToIso() const;
  // Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS[.mmm]]" (a space may replace the T).
  static std::optional<DateTime> ParseIso(std::string_view text);

 private:
  constexpr DateTime(int64_t ms, int) : ms_(ms) {}
  static constexpr int64_t kMinMillis = -62135596800000;  // 0001-01-01 from 1970-01-01
  static constexpr int64_t kMaxMillis = 253402300799999;  // 9999-12-31 23:59:59.999
  // Arithmetic stops at the calendar's ends: a date pushed past them stays on the last day
  // rather than coming out as some year of the distant past.
  static constexpr DateTime Held(int64_t ms) {
    return DateTime(ms < kMinMillis ? kMinMillis : ms > kMaxMillis ? kMaxMillis : ms, 0);
  }
  int64_t ms_ = kMinMillis;
};

}  // namespace fv
