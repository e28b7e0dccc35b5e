#include "platform/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/core/Saturating.h"

namespace fv {
namespace {

constexpr int64_t kNanosPerMilli = 1'000'000;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t Clock::UtcNanos() {
  if (fixed_) return fixedUtcNanos_;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return SaturatingAdd(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(),
                       offsetNanos_);
}

DateTime Clock::UtcNow() {
  return DateTime::FromMillis(FloorDiv(UtcNanos(), kNanosPerMilli));
}

DateTime Clock::Now() {
  return ToLocal(UtcNow());
}

void Clock::SetNow(DateTime local) {
  fixed_ = true;
  fixedUtcNanos_ = ToUtc(local).Millis() * kNanosPerMilli;
}

void Clock::Advance(double seconds) {
  // Kept in nanoseconds: a 1/60 s frame is not a whole number of milliseconds, and rounding
  // each frame to one would drift by minutes over a long headless run.
  // Held at the ends of what the clock can count (the year 2262) rather than wrapping round.
  const int64_t step = SaturatingRound<int64_t>(seconds * 1e9);
  if (fixed_)
    fixedUtcNanos_ = SaturatingAdd(fixedUtcNanos_, step);
  else
    offsetNanos_ = SaturatingAdd(offsetNanos_, step);
}

void Clock::UseSystemClock() {
  fixed_ = false;
  offsetNanos_ = 0;
}

DateTime Clock::ToLocal(DateTime utc) {
  int64_t ms = utc.Millis();
  std::time_t seconds = static_cast<std::time_t>(FloorDiv(ms, 1000));
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateTime::FromMillis(ms + static_cast<int64_t>(local.tm_gmtoff) * 1000);
}

DateTime Clock::ToUtc(DateTime local) {
  int64_t ms = local.Millis();
  int64_t wholeSeconds = FloorDiv(ms, 1000);
  int64_t fraction = ms - wholeSeconds * 1000;
  DateTime t = DateTime::FromMillis(wholeSeconds * 1000);
  std::tm parts{};
  parts.tm_year = t.Year() - 1900;
  parts.tm_mon = t.Month() - 1;
  parts.tm_mday = t.Day();
  parts.tm_hour = t.Hour();
  parts.tm_min = t.Minute();
  parts.tm_sec = t.Second();
  parts.tm_isdst = -1;  // let the zone rules decide; a time in a DST gap moves forward
  std::time_t seconds = std::mktime(&parts);
  return DateTime::FromMillis(static_cast<int64_t>(seconds) * 1000 + fraction);
}

}  // namespace fv
