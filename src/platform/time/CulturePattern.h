#pragma once
// Date-time patterns written out for the cultures the game ships, for builds that carry no ICU
// (the browser), and the small pattern engine that formats and reads them.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/DateTime.h"

namespace fv {

// One culture's forms, as ICU gives them after Culture's normalizing (full years, plain
// spaces), so a save written by one build reads in the other.
class CulturePattern {
 public:
  struct Forms {
    std::string tag;        // the culture these forms are of, e.g. "pt-BR"
    std::string shortDate;  // "M/d/y" in en-US
    std::string general;    // short date and medium time
    std::string shortTime;  // the time of day without seconds
    std::string am, pm;     // the "a" field
    char decimal = '.';     // the separator of FormatOneDecimal
    // Before a negative number: Arabic marks it left to right, so the sign stays at its front.
    std::string minus = "-";
    std::string notANumber = "NaN";
  };

  // The forms of a culture tag ("pt-BR", "pt_BR"; a known language with another region takes
  // that language's forms). Nothing for a language the game has no text for.
  static std::optional<Forms> ForCulture(const std::string& tag);
  // The tags of the cultures the game ships, one for each interface language.
  static constexpr std::array<const char*, 6> kShippedCultures = {"en-US", "pt-BR", "zh-CN",
                                                                  "ar-SA", "id-ID", "zh-TW"};
  // Writes `t` in `pattern`: y M MM d dd H HH h hh mm ss a, B (the Chinese day periods), text
  // in single quotes; anything else is copied.
  static std::string Format(const Forms& forms, std::string_view pattern, const DateTime& t);
  // One decimal as ICU writes it: the shortest decimal that reads back as `value` (2.675 is
  // "2.675", not the 2.67499… it holds), rounded half away from zero, no grouping, the forms'
  // separator and sign.
  static std::string FormatOneDecimal(const Forms& forms, double value);
  // Reads a whole text written in `pattern` (surrounding spaces ignored); nothing when any
  // field is missing, out of range, or text is left over.
  static std::optional<DateTime> Parse(const Forms& forms, std::string_view pattern,
                                       std::string_view text);
};

}  // namespace fv
