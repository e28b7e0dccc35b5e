#pragma once
// How numbers, durations and dates are written and compared across the game.

#include <string>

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
  // A longer span: hours and minutes ("2h 05m", minutes rounded up so it never reads as less
  // than is left), or TimeFormat's minutes and seconds under an hour.
  static std::string DurationText(double seconds);
  // The level texts of the upgrade panels in the current language: "Level 3", "Max Level",
  // "Max Stamina" in English.
  static std::string LevelText(int level);
  static std::string MaxLevelText();
  static std::string MaxStaminaText();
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
  // Seconds from now to the end date-time stored under `key`: negative once it has passed, 0
  // when nothing is stored. A text that does not parse (most likely the device's culture changed
  // since it was written) also gives 0, with a warning: a countdown we cannot trust is over.
  static double StoredSecondsLeft(const std::string& key);
  // Stores under `key` the date-time `seconds` from now, as StoredSecondsLeft reads it.
  static void StoreEndIn(const std::string& key, double seconds);
};

}  // namespace flint
