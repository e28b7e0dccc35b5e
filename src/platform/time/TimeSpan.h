#pragma once
// A length of time between two DateTimes, to the millisecond.

#include <compare>
#include <cstdint>

namespace fv {

// A signed duration; the Total* readings are fractional, Days() is whole days cut towards zero.
class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromMilliseconds(int64_t ms) { return TimeSpan(ms); }
  // Rounded to the nearest millisecond.
  static TimeSpan FromSeconds(double seconds);

  constexpr int64_t TotalMillisecondsWhole() const { return ms_; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ms_); }
  constexpr double TotalSeconds() const { return ms_ / 1000.0; }
  constexpr double TotalMinutes() const { return ms_ / 60000.0; }
  constexpr double TotalHours() const { return ms_ / 3600000.0; }
  constexpr double TotalDays() const { return ms_ / 86400000.0; }
  // Whole days, cut towards zero (27 days 23 hours is 27; minus 1.5 days is -1).
  constexpr int Days() const { return static_cast<int>(ms_ / 86400000); }

  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ms_ + o.ms_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ms_ - o.ms_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ms_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t ms) : ms_(ms) {}
  int64_t ms_ = 0;
};

}  // namespace fv
