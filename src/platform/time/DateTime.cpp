/*
 * Turns calendar parts into one count of milliseconds since 1970-01-01 and works them out of it
 * again. The count is the sole stored state, so each getter splits it anew: floor division by the
 * day length gives a day number, which CivilFromDays turns into a date, and the remainder gives
 * the time of day. FromParts checks ranges before building, and ParseIso ends in it, so
 * well-formed text with an impossible date still gives nothing.
 */
#include "platform/time/DateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/core/Saturating.h"

namespace fv {
namespace {

constexpr int64_t kMsPerDay = 86400000;

// Days from 1970-01-01 to a civil date, and back (Howard Hinnant's algorithms).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Counting years from March puts the leap day last, so no month's offset depends on it. January
  // 1970 thus belongs to year 1969: era 4, yoe 369, doy 306, and the sum comes to day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365; otherwise the last days of a long era would
  // spill into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// C++ division cuts towards zero, which would put -1 ms on day 0. Stepping down when the signs
// differ gives day -1, 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
// For a positive b the result lies in 0..b-1, so times before 1970 still read forwards: -1 ms is
// hour 23, minute 59.
int64_t FloorMod(int64_t a, int64_t b) {
  return a - FloorDiv(a, b) * b;
}

constexpr bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must already be 1..12, since it indexes the table.
constexpr int DaysInMonth(int y, int m) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
  // Months roll into years first, so month 13 is January of the next year.
  int64_t m0 = month - 1;
  // Month 0 gives m0 = -1, so the year drops by one and the month becomes 12.
  int64_t y = year + FloorDiv(m0, 12);
  int64_t m = FloorMod(m0, 12) + 1;
  int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
  ms_ = days * kMsPerDay + ((hour * 60LL + minute) * 60LL + second) * 1000LL + millisecond;
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond) {
  // The month test must come before DaysInMonth, which relies on it.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    return std::nullopt;
  return DateTime(year, month, day, hour, minute, second, millisecond);
}

int DateTime::Year() const {
  return CivilFromDays(FloorDiv(ms_, kMsPerDay)).year;
}
int DateTime::Month() const {
  return CivilFromDays(FloorDiv(ms_, kMsPerDay)).month;
}
int DateTime::Day() const {
  return CivilFromDays(FloorDiv(ms_, kMsPerDay)).day;
}
int DateTime::Hour() const {
  return static_cast<int>(FloorMod(ms_, kMsPerDay) / 3600000);
}
int DateTime::Minute() const {
  return static_cast<int>(FloorMod(ms_, 3600000) / 60000);
}
int DateTime::Second() const {
  return static_cast<int>(FloorMod(ms_, 60000) / 1000);
}
int DateTime::Millisecond() const {
  return static_cast<int>(FloorMod(ms_, 1000));
}
int DateTime::DayOfWeek() const {
  // The 4 is Thursday's number, so day 0 gives 4 and day 3 gives (3 + 4) % 7 = 0, a Sunday.
  return static_cast<int>(FloorMod(FloorDiv(ms_, kMsPerDay) + 4, 7));  // 1970-01-01: Thursday
}
DateTime DateTime::Date() const {
  return FromMillis(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

DateTime DateTime::AddMilliseconds(double ms) const {
  // The amount becomes whole milliseconds before the addition, and Held then clamps the sum to
  // years 1 to 9999.
  return Held(SaturatingAdd(ms_, SaturatingRound<int64_t>(ms)));
}

std::string DateTime::ToIso() const {
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(),
                                 Hour(), Minute(), Second());
  if (int ms = Millisecond()) text += fmt::format(".{:03}", ms);
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  size_t pos = 0;
  // Reads exactly `digits` digits (or 1..3 for the fraction) at pos.
  auto number = [&](size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    // Stopping early counts as failure, so "7-" does not pass as a two-digit month.
    if (ec != std::errc() || end != text.data() + pos + digits) return false;
    pos += digits;
    return true;
  };
  auto expect = [&](char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
  };
  // Parts the text leaves out stay 0, so a bare date is midnight.
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  if (!number(4, y) || !expect('-') || !number(2, mo) || !expect('-') || !number(2, d))
    return std::nullopt;
  if (pos < text.size()) {
    if (text[pos] != 'T' && text[pos] != ' ') return std::nullopt;
    ++pos;
    if (!number(2, h) || !expect(':') || !number(2, mi)) return std::nullopt;
    if (pos < text.size()) {
      if (!expect(':') || !number(2, s)) return std::nullopt;
      if (pos < text.size()) {
        if (!expect('.')) return std::nullopt;
        size_t digits = text.size() - pos;
        if (digits < 1 || digits > 3 || !number(digits, ms)) return std::nullopt;
        // Scales a short fraction to milliseconds: ".5" reads 5, then 50, then 500.
        for (size_t i = digits; i < 3; ++i) ms *= 10;
      }
    }
  }
  return FromParts(y, mo, d, h, mi, s, ms);
}

}  // namespace fv
