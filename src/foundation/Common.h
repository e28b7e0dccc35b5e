#pragma once
// How numbers, durations and dates are written and compared across the game.

#include <string>

#include "platform/store/StoredValue.h"
#include "platform/time/DateTime.h"

namespace flint {

class Common {
 public:
  // The abbreviated count every counter and price shows: "999", "1.5K", "2.0M", "2.1B"; the
  // decimal separator is the device culture's.
  static std::string GetStrByIntger(int value);
  // A duration as minutes and seconds ("4m 05s"); whole hours are not shown. Written in the
  // current language's pattern; English when no table is loaded.
  static std::string TimeFormat(float seconds);
  // A span of any length, rounded up so it never reads as less than is left: days and the
  // hours over from a day on ("2 days", "1 day 3h"), hours and minutes from an hour on
  // ("2h 05m"), else TimeFormat's minutes and seconds. Every countdown shows it: a wait of a
  // day must not read "55m 34s".
  static std::string DurationText(double seconds);
  // The level texts of the upgrade panels in the current language: "Level 3", "Max Level",
  // "Max Stamina" in English.
  static std::string LevelText(int level);
  static std::string MaxLevelText();
  static std::string MaxStaminaText();
  // A level that is the top one: "Level 10 (max)".
  static std::string TopLevelText(int level);
  // Whether the pointer is over any user-interface element.
  static bool IsPointerOverUI();
  // The current local date and time.
  static fv::DateTime NowSystemTime();
  // Same calendar day, time of day ignored.
  static bool IsOneDay(const fv::DateTime& t1, const fv::DateTime& t2);
  // Whole days from t2 to t1, cut towards zero.
  static int SubTime(const fv::DateTime& t1, const fv::DateTime& t2);
  // A stored number brought into low .. high, with a warning naming the key when it was not:
  // a hand-edited or damaged save must not show, or compute with, an impossible level.
  static int ClampStored(const std::string& key, int value, int low, int high);
  // The integer stored under `key` (`def` when absent) brought into low .. high. A stored value
  // outside is mended: one warning, and the value in range is written back, so the store never
  // keeps what the game will not use (a negative count, a level past the top).
  static int ReadStoredInRange(const std::string& key, int def, int low, int high);
  // The same for a module's record of one number: its key, and its fallback while absent.
  static int ReadStoredInRange(const fv::StoredInt& record, int low, int high) {
    return ReadStoredInRange(record.key(), record.fallback(), low, high);
  }
  // Seconds from now to the end date-time stored under `key`: negative once it has passed, 0
  // when nothing is stored or the text reads in no culture's form. Only reads.
  static double StoredSecondsLeft(const std::string& key);

  // A countdown towards a stored end date-time, as a start finds it.
  struct Wait {
    fv::DateTime end;
    double secondsLeft = 0;  // from `now`; 0 or less once it is over
    bool mended = false;     // `end` is not what the text says: the caller stores it back
  };
  // Reads the end `text` of a wait that never lasts longer than `longest` seconds. More left
  // than that can only come from a clock moved back: the wait starts again at `longest`, never
  // longer. A text that reads in no culture's form is not trusted either: it is given
  // `ifUnreadable` seconds (a wait starts again, rather than coming due at once and paying
  // early; a blessing is over). `what` names it in the warning either gives; empty for none.
  static Wait ReadWait(const std::string& what, const std::string& text, double longest,
                       double ifUnreadable, const fv::DateTime& now);
  static Wait ReadWait(const std::string& what, const std::string& text, double longest,
                       double ifUnreadable);
  // ReadWait on the end stored under `key`, which it stores back when it mends it; 0 when
  // nothing is stored.
  static double StoredWaitLeft(const std::string& key, double longest, double ifUnreadable);
  // Stores under `key` the date-time `seconds` from now, as StoredSecondsLeft reads it.
  static void StoreEndIn(const std::string& key, double seconds);
};

}  // namespace flint
