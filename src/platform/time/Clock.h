#pragma once
// The wall clock the game reads for dates: the system's, or one that tests and scenarios set.

#include <cstdint>

#include "platform/time/DateTime.h"

namespace fv {

// Wall-clock time. Follows the system clock until SetNow fixes it; from then on it moves only
// by Advance, which headless runs call once a frame so stored end times come due in virtual
// time. The local zone is the system's (TZ).
class Clock {
 public:
  // The current local date and time.
  static DateTime Now();
  // The current date and time in UTC.
  static DateTime UtcNow();
  // Fixes the clock at a local date and time; it no longer follows the system.
  static void SetNow(DateTime local);
  // Moves the clock on (or back, with a negative value). On the system clock this adds an
  // offset, so a scenario's "restart +S" works in a window too.
  static void Advance(double seconds);
  // Back to the system clock with no offset.
  static void UseSystemClock();
  // True once SetNow has fixed the clock.
  static bool IsFixed() { return fixed_; }

  // Local wall time of a UTC instant, and back, in the system's zone.
  static DateTime ToLocal(DateTime utc);
  static DateTime ToUtc(DateTime local);

 private:
  static int64_t UtcNanos();
  static inline bool fixed_ = false;
  static inline int64_t fixedUtcNanos_ = 0;  // since 1970, while fixed
  static inline int64_t offsetNanos_ = 0;    // added to the system clock otherwise
};

}  // namespace fv
