#pragma once
// The device culture: how dates and decimal numbers are written on screen and in the store.

#include <optional>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"

namespace fv {

// The culture every date and number text goes through, like a phone's region setting.
// Dates are always Gregorian and digits always ASCII, whatever the culture, so texts that
// other modules store stay readable by every later run.
class Culture {
 public:
  // Switches to a culture by its tag ("en-US", "pt-BR", "zh-CN", "ar-SA", "id-ID", "zh-TW";
  // "pt_BR" works too). Until called, the culture is "en-US".
  static void Set(const std::string& name);
  // The tag of the current culture.
  static const std::string& Name();
  // The culture the environment asks for: LC_ALL, else LC_MESSAGES, else LANG, as a tag
  // ("pt_BR.UTF-8" gives "pt-BR"); "C", "POSIX" or nothing gives "en-US".
  static std::string FromEnvironment();

  // The cultures the game ships texts for, in the order a stored date is tried after the
  // current culture: "en-US", "pt-BR", "zh-CN", "ar-SA", "id-ID", "zh-TW".
  static const std::vector<std::string>& Shipped();

  // Short date and long time: "12/22/2026 9:05:03 AM" in en-US, "22/12/2026 09:05:03" in pt-BR.
  static std::string FormatGeneral(const DateTime& t);
  // Reads a FormatGeneral text (a bare short date or a year-first "2020/1/1 0:00:00" too) in
  // the form of any shipped culture: a phone's region format can change between the day a time
  // is stored and the day it is read. The current culture's form is tried first, as it is the
  // one this game writes; a text that one culture writes exactly wins over a looser reading of
  // another. Nothing when no culture reads it.
  static std::optional<DateTime> ParseGeneral(const std::string& text);
  // "12/22/2026" in en-US, "22/12/2026" in pt-BR.
  static std::string FormatShortDate(const DateTime& t);
  // The time of day without seconds: "9:05 AM" in en-US, "09:05" in pt-BR.
  static std::string FormatShortTime(const DateTime& t);
  // Reads a FormatShortDate text (or a year-first "2020/1/1"), in any shipped culture's form as
  // ParseGeneral does; midnight of that day. "12/11/2026" is a date in both en-US and pt-BR:
  // such a text takes the current culture's reading.
  static std::optional<DateTime> ParseShortDate(const std::string& text);
  // Every day a short date text may name, whichever shipped culture wrote it: "01/02/2026" is
  // 2 January to en-US and 1 February to pt-BR. Empty when no culture's form reads it. The
  // readings are ParseShortDate's, all of them rather than the best.
  static std::vector<DateTime> ShortDateReadings(const std::string& text);
  // The short date texts of `day` as the current culture and every shipped one write it, the
  // current culture's first and each text once: where a key written on `day` may be found after
  // the phone's region format changed.
  static std::vector<std::string> ShortDateTexts(const DateTime& day);
  // One decimal, rounded half away from zero, no grouping: 1.5 is "1.5" in en-US, "1,5" in pt-BR.
  // The rounding goes by the shortest decimal that reads back as the value, so 2.675 (held as
  // 2.67499…) gives "2.7" and 2.25 "2.3" in every build.
  static std::string FormatOneDecimal(double value);
};

}  // namespace fv
