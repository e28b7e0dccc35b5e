/*
 * Turns counts, durations and levels into display text, and reads stored numbers and end times so
 * that damaged values do not reach the game. Texts go through the translation service with an
 * English pattern beside each key. Stored waits are kept as end date-times: StoreEndIn writes one,
 * ReadWait judges it against the longest wait allowed, and StoredWaitLeft also writes a corrected
 * end back.
 */
#include "foundation/Common.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/EventSystem.h"

namespace flint {

// Picks the unit by size: 1500 becomes 1.5 and "K", 2000000 becomes 2.0 and "M". Values below
// 1000, negative ones included, are written in full.
std::string Common::GetStrByIntger(int value) {
  // Divided in single precision, as the counters always have been, then one decimal place.
  if (value >= 1000 && value <= 999999)
    return fv::Culture::FormatOneDecimal(static_cast<float>(value) / 1000.0f) + "K";
  if (value >= 1000000 && value <= 999999999)
    return fv::Culture::FormatOneDecimal(static_cast<float>(value) / 1000.0f / 1000.0f) + "M";
  if (value >= 1000000000)
    return fv::Culture::FormatOneDecimal(static_cast<float>(value) / 1000.0f / 1000.0f / 1000.0f) +
           "B";
  return std::to_string(value);
}

std::string Common::TimeFormat(float seconds) {
  // A countdown read a frame late can be slightly negative; it shows as zero, not "0m -1s".
  const double value = seconds > 0 ? seconds : 0.0;
  // Keeps only the part within the hour: 3725 seconds leave 125, shown as "2m 05s".
  const double underHour = value - 3600.0 * std::floor(value / 3600.0);
  const int minutes = static_cast<int>(underHour / 60.0);
  const int secs = static_cast<int>(underHour) - 60 * minutes;
  return fv::TranslationService::Format("MinutesSeconds", "{0:d}m {1:02d}s", minutes, secs);
}

std::string Common::DurationText(double seconds) {
  const long long total = std::llround(std::max(seconds, 0.0));
  if (total < 3600) return TimeFormat(static_cast<float>(total));
  // A started minute counts as whole: 3601 seconds make 61 minutes, "1h 01m".
  const long long minutes = (total + 59) / 60;
  if (minutes < 24 * 60)
    return fv::TranslationService::Format("HoursMinutes", "{0}h {1:02}m", minutes / 60,
                                          minutes % 60);
  // A day or more reads in days ("2 days", not "48h 00m"), with the hours left over, rounded
  // up like the minutes so a countdown never reads as less than is left.
  const long long wholeHours = (minutes + 59) / 60;
  // Rounding can carry into the next unit: 86341 seconds make 1440 minutes, so the text is "1 day"
  // and not "24h 00m". One minute more makes 25 hours, "1 day 1h".
  const long long days = wholeHours / 24, hours = wholeHours % 24;
  if (days == 1)
    return hours == 0 ? fv::TranslationService::Format("DurationOneDay", "1 day")
                      : fv::TranslationService::Format("DurationOneDayHours", "1 day {0}h", hours);
  return hours == 0
             ? fv::TranslationService::Format("DurationDays", "{0} days", days)
             : fv::TranslationService::Format("DurationDaysHours", "{0} days {1}h", days, hours);
}

std::string Common::LevelText(int level) {
  return fv::TranslationService::Format("LevelN", "Level {0}", level);
}

std::string Common::MaxLevelText() {
  return fv::TranslationService::Format("MaxLevel", "Max Level");
}

std::string Common::TopLevelText(int level) {
  return fv::TranslationService::Format("LevelMaxN", "Level {0} (max)", level);
}

std::string Common::MaxStaminaText() {
  return fv::TranslationService::Format("MaxStamina", "Max Stamina");
}

bool Common::IsPointerOverUI() {
  return fv::EventSystem::IsPointerOverUI();
}

fv::DateTime Common::NowSystemTime() {
  return fv::Clock::Now();
}

// Compares dates, not distance: 23:59 and 00:01 two minutes later are different days.
bool Common::IsOneDay(const fv::DateTime& t1, const fv::DateTime& t2) {
  return t1.Year() == t2.Year() && t1.Month() == t2.Month() && t1.Day() == t2.Day();
}

// Counts full 24-hour spans, not midnights: 36 hours give 1, -36 hours give -1, and 23 hours give
// 0 even across midnight.
int Common::SubTime(const fv::DateTime& t1, const fv::DateTime& t2) {
  return static_cast<int>(std::trunc((t1 - t2).TotalDays()));
}

int Common::ClampStored(const std::string& key, int value, int low, int high) {
  // std::clamp requires low not to exceed high, so a reversed range shrinks to low alone.
  const int clamped = std::clamp(value, low, std::max(low, high));
  if (clamped != value)
    fv::Log::Warn("stored {} is {}, outside {} .. {}; using {}", key, value, low, high, clamped);
  return clamped;
}

int Common::ReadStoredInRange(const std::string& key, int def, int low, int high) {
  const std::optional<fv::StoreValue> value = fv::Store::Backend().Get(key);
  // An absent key returns the default as it is, neither clamped nor written to the store.
  if (!value) return def;
  // A text that is no number (GetInt warns of it) is mended to the default like any other
  // value out of range.
  const bool number = std::holds_alternative<int32_t>(*value) ||
                      fv::ParseInt32(std::get<std::string>(*value)).has_value();
  const int stored = fv::Store::GetInt(key, def);
  const int mended = ClampStored(key, stored, low, high);
  // The second test matters when the default is already in range: clamping then changes nothing,
  // yet the unreadable text must still be replaced.
  if (mended != stored || !number) fv::Store::SetInt(key, mended);
  return mended;
}

double Common::StoredSecondsLeft(const std::string& key) {
  if (!fv::Store::HasKey(key)) return 0;
  const auto end = fv::Culture::ParseGeneral(fv::Store::GetString(key));
  return end ? (*end - fv::Clock::Now()).TotalSeconds() : 0;
}

// Only the far side is limited. With a longest wait of 600 seconds, an end 5000 seconds ahead
// becomes 600 seconds from now, while an end already past is kept and gives a negative
// secondsLeft. The same `now` serves the test, the new end and the result, so they agree.
Common::Wait Common::ReadWait(const std::string& what, const std::string& text, double longest,
                              double ifUnreadable, const fv::DateTime& now) {
  Wait w;
  const std::optional<fv::DateTime> end = fv::Culture::ParseGeneral(text);
  if (!end) {
    if (!what.empty())
      fv::Log::Warn("stored {} \"{}\" reads in no culture's form; it is given {:.0f} s from now",
                    what, fv::Log::Excerpt(text), ifUnreadable);
    w.end = now.AddSeconds(ifUnreadable);
    w.mended = true;
  } else if ((*end - now).TotalSeconds() > longest) {
    if (!what.empty())
      fv::Log::Warn(
          "stored {} lies {:.0f} s ahead, more than the {:.0f} s it can last (the clock was moved "
          "back); it starts again",
          what, (*end - now).TotalSeconds(), longest);
    w.end = now.AddSeconds(longest);
    w.mended = true;
  } else {
    w.end = *end;
  }
  w.secondsLeft = (w.end - now).TotalSeconds();
  return w;
}

Common::Wait Common::ReadWait(const std::string& what, const std::string& text, double longest,
                              double ifUnreadable) {
  return ReadWait(what, text, longest, ifUnreadable, fv::Clock::Now());
}

double Common::StoredWaitLeft(const std::string& key, double longest, double ifUnreadable) {
  if (!fv::Store::HasKey(key)) return 0;
  const Wait w = ReadWait(key, fv::Store::GetString(key), longest, ifUnreadable);
  // Without writing the new end back, each read would count again from the current time and an
  // unreadable wait would never run down.
  if (w.mended) fv::Store::SetString(key, fv::Culture::FormatGeneral(w.end));
  return w.secondsLeft;
}

void Common::StoreEndIn(const std::string& key, double seconds) {
  // Written with FormatGeneral because the readers above parse the text with ParseGeneral.
  fv::Store::SetString(key, fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(seconds)));
}

}  // namespace flint
