/*
 * Writes and reads dates for a fixed set of languages with no locale library, and writes numbers
 * to one decimal. A language tag selects a Forms value, whose pattern strings the caller hands
 * back to Format or Parse along with the Forms itself. Both walk the pattern the same way, through
 * quoted text, literal bytes and runs of one field letter, so a change to one walk needs its match
 * in the other for written dates to read back. The two share the day period table, and no state is
 * kept between calls.
 */
#include "platform/time/CulturePattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/core/FloatChars.h"

namespace fv {
namespace {

constexpr const char* kRlm = "\u200F";

// The day periods ICU writes for "B" in traditional Chinese, each from its first hour.
struct DayPeriod {
  int fromHour;
  const char* text;
};
// Must stay in ascending order of hour, since the lookup keeps the last entry that fits. Parsing
// also relies on every period from noon on having a first hour of 12 or more.
constexpr std::array<DayPeriod, 6> kDayPeriods = {
    {{0, "凌晨"}, {5, "清晨"}, {8, "上午"}, {12, "中午"}, {13, "下午"}, {19, "晚上"}}};

// The last period already begun wins: hour 18 passes 13 but not 19, giving "下午".
const char* DayPeriodOf(int hour) {
  const char* text = kDayPeriods[0].text;
  for (const DayPeriod& p : kDayPeriods)
    if (hour >= p.fromHour) text = p.text;
  return text;
}

bool IsField(char c) {
  return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' ||
         c == 'a' || c == 'B';
}

// Reads up to `most` digits; false when there is none.
bool ReadNumber(std::string_view text, size_t& at, size_t most, int& out) {
  size_t n = 0;
  out = 0;
  while (at < text.size() && n < most && text[at] >= '0' && text[at] <= '9') {
    out = out * 10 + (text[at] - '0');
    ++at;
    ++n;
  }
  return n > 0;
}

// Moves `at` only on a match, so a caller can try several words in turn from the same place.
bool ReadWord(std::string_view text, size_t& at, std::string_view word) {
  if (word.empty() || text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

// The language is what stands before the first '-', or the whole tag when there is none, and is
// compared case-sensitively. The returned tag keeps the caller's region, with '_' turned into '-'.
std::optional<CulturePattern::Forms> CulturePattern::ForCulture(const std::string& tag) {
  std::string bcp = tag;
  for (char& c : bcp)
    if (c == '_') c = '-';
  const std::string language = bcp.substr(0, bcp.find('-'));
  const std::string rtlDate = std::string("d") + kRlm + "/M" + kRlm + "/y";
  if (language == "en") return Forms{bcp, "M/d/y", "M/d/y h:mm:ss a", "h:mm a", "AM", "PM", '.'};
  if (language == "pt") return Forms{bcp, "dd/MM/y", "dd/MM/y HH:mm:ss", "HH:mm", "AM", "PM", ','};
  if (language == "id") return Forms{bcp, "dd/MM/y", "dd/MM/y HH.mm.ss", "HH.mm", "AM", "PM", ','};
  if (language == "ar")
    return Forms{bcp, rtlDate,   rtlDate + " h:mm:ss a", "h:mm a", "ص", "م",
                 '.', "\u200E-", "ليس\u00A0رقمًا"};
  if (language == "zh") {
    // These marks are looked for anywhere in the tag, so "zh-Hant-HK" counts as traditional while
    // a bare "zh" falls through to the simplified forms.
    const bool traditional = bcp.find("TW") != std::string::npos ||
                             bcp.find("HK") != std::string::npos ||
                             bcp.find("Hant") != std::string::npos;
    // Traditional Chinese writes the day period ("上午", "晚上") where simplified uses 24 hours.
    if (traditional)
      return Forms{bcp, "y/M/d", "y/M/d Bh:mm:ss", "Bh:mm", "上午", "下午", '.', "-", "非數值"};
    return Forms{bcp, "y/M/d", "y/M/d HH:mm:ss", "HH:mm", "上午", "下午", '.'};
  }
  return std::nullopt;
}

std::string CulturePattern::Format(const Forms& forms, std::string_view pattern,
                                   const DateTime& t) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      const size_t end = pattern.find('\'', i + 1);
      // An unclosed quote copies the rest of the pattern here, whereas Parse rejects such a
      // pattern.
      out.append(pattern.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
      i = end == std::string_view::npos ? pattern.size() : end + 1;
      continue;
    }
    if (!IsField(c)) {
      out.push_back(c);
      ++i;
      continue;
    }
    size_t width = 1;
    while (i + width < pattern.size() && pattern[i + width] == c) ++width;
    i += width;
    int value = 0;
    switch (c) {
      case 'y':
        value = t.Year();
        break;
      case 'M':
        value = t.Month();
        break;
      case 'd':
        value = t.Day();
        break;
      case 'H':
        value = t.Hour();
        break;
      case 'h':
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        value = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
        break;
      case 'm':
        value = t.Minute();
        break;
      case 's':
        value = t.Second();
        break;
      case 'a':
        out += t.Hour() < 12 ? forms.am : forms.pm;
        continue;
      default:
        out += DayPeriodOf(t.Hour());
        continue;
    }
    std::string digits = std::to_string(value);
    // Width only pads, never cuts: 5 in "dd" gives "05", but 2026 in "yy" still gives "2026".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    out += digits;
  }
  return out;
}

std::string CulturePattern::FormatOneDecimal(const Forms& forms, double value) {
  // The sign bit also catches negative zero, and a small negative that rounds to zero keeps its
  // sign: -0.04 gives "-0.0" with the default forms.
  const std::string sign = std::signbit(value) ? forms.minus : "";
  if (std::isnan(value)) return sign + forms.notANumber;
  if (std::isinf(value)) return sign + "∞";
  // The shortest digits that read back as the value, d.ddd and a power of ten. printf writes
  // the exact binary value, which put 2.25 and 1234567.25 on ties and rounded them to even.
  const double magnitude = std::fabs(value);
  std::array<char, 40> text{};
  // Tries one more digit each time until the text reads back as the same double: 2.25 fails as
  // "2e+00" and at one decimal, then stops at "2.25e+00".
  for (int precision = 0; precision <= 17; ++precision) {
    std::snprintf(text.data(), text.size(), "%.*e", precision, magnitude);
    // The C library may write the point of a set locale; reading back wants '.'.
    if (precision > 0) text[1] = '.';
    double back = 0;
    const char* end = text.data() + std::strlen(text.data());
    if (FloatFromChars(text.data(), end, back).ec == std::errc() && back == magnitude) break;
  }
  std::string digits;
  const char* at = text.data();
  for (; *at && *at != 'e'; ++at)
    if (*at >= '0' && *at <= '9') digits.push_back(*at);
  const int exponent = *at == 'e' ? std::atoi(at + 1) : 0;
  // The digits before the point and after it, at their places.
  std::string whole, fraction;
  if (exponent >= 0) {
    // An exponent of n puts n + 1 digits before the point: 1200 is "1.2e+03", so "12" is filled up
    // to "1200".
    const size_t count = static_cast<size_t>(exponent) + 1;
    whole = digits.substr(0, std::min(count, digits.size()));
    if (whole.size() < count) whole.append(count - whole.size(), '0');
    fraction = digits.size() > count ? digits.substr(count) : "";
  } else {
    whole = "0";
    // Restores the zeros after the point: 0.05 is "5e-02", so the fraction becomes "05".
    fraction = std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  std::string tenths = whole + (fraction.empty() ? '0' : fraction[0]);
  // Half away from zero on the decimal digits: the first digit dropped decides.
  if (fraction.size() > 1 && fraction[1] >= '5') {
    // Carries through trailing nines: 9.96 has tenths "99", which turn to "00" and gain a leading
    // 1, giving "10.0".
    size_t i = tenths.size();
    while (i > 0 && tenths[i - 1] == '9') tenths[--i] = '0';
    if (i == 0)
      tenths.insert(tenths.begin(), '1');
    else
      ++tenths[i - 1];
  }
  return sign + tenths.substr(0, tenths.size() - 1) + forms.decimal + tenths.back();
}

std::optional<DateTime> CulturePattern::Parse(const Forms& forms, std::string_view pattern,
                                              std::string_view raw) {
  const std::string_view text = Trim(raw);
  // Date parts start at -1 to show they were not read, while time parts default to 0, so a
  // date-only pattern gives midnight.
  int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0;
  int pmShift = -1;     // -1: a 24-hour field or none; 0: before noon; 12: after
  int periodHour = -1;  // "B": the first hour of the period read
  bool twelveHour = false;
  size_t at = 0;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '\'') {
      const size_t end = pattern.find('\'', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      if (!pattern.substr(i + 1, end - i - 1).empty() &&
          !ReadWord(text, at, pattern.substr(i + 1, end - i - 1)))
        return std::nullopt;
      i = end + 1;
      continue;
    }
    if (!IsField(c)) {
      if (at >= text.size() || text[at] != c) return std::nullopt;
      ++at;
      ++i;
      continue;
    }
    size_t width = 1;
    while (i + width < pattern.size() && pattern[i + width] == c) ++width;
    i += width;
    bool ok = true;
    switch (c) {
      case 'y':
        ok = ReadNumber(text, at, 4, year);
        // Field width is ignored when reading, so "M" accepts "01". A short year is taken as it
        // stands: "26" is the year 26.
        break;
      case 'M':
        ok = ReadNumber(text, at, 2, month);
        break;
      case 'd':
        ok = ReadNumber(text, at, 2, day);
        break;
      case 'H':
        ok = ReadNumber(text, at, 2, hour) && hour < 24;
        break;
      case 'h':
        ok = ReadNumber(text, at, 2, hour) && hour >= 1 && hour <= 12;
        twelveHour = true;
        break;
      case 'm':
        ok = ReadNumber(text, at, 2, minute) && minute < 60;
        break;
      case 's':
        ok = ReadNumber(text, at, 2, second) && second < 60;
        break;
      case 'a':
        if (ReadWord(text, at, forms.am))
          pmShift = 0;
        else if (ReadWord(text, at, forms.pm))
          pmShift = 12;
        else
          ok = false;
        break;
      default: {
        ok = false;
        for (const DayPeriod& p : kDayPeriods)
          if (ReadWord(text, at, p.text)) {
            periodHour = p.fromHour;
            ok = true;
            break;
          }
      }
    }
    if (!ok) return std::nullopt;
  }
  // A pattern without year, month and day always ends here, so the short time forms can be written
  // but not read back. A zero month or day passes and is left to FromParts.
  if (at != text.size() || year < 0 || month < 0 || day < 0) return std::nullopt;
  // Waits until the whole pattern is read because "a" follows the hour while "B" precedes it. 12
  // becomes 0 first, so "12:30 AM" is 0:30 and "12:30 PM" is 12:30.
  if (twelveHour) {
    hour %= 12;
    if (pmShift > 0) hour += 12;
    // A day period names the half of the day: "中午12" is noon, "下午1" is 13:00.
    if (periodHour >= 12 && hour < 12) hour += 12;
  }
  return DateTime::FromParts(year, month, day, hour, minute, second);
}

}  // namespace fv
