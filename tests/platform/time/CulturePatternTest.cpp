#include <gtest/gtest.h>

#include "platform/time/Culture.h"
#include "platform/time/CulturePattern.h"

using namespace fv;

namespace {

// The written-out forms stand in for ICU where it is missing, so they must write exactly what
// ICU writes and read it back; every hour of the day covers the 12-hour clock and the Chinese
// day periods' edges.
TEST(CulturePatternTest, WritesAndReadsWhatIcuWrites) {
  for (const char* culture : {"en-US", "pt-BR", "zh-CN", "ar-SA", "ar-EG", "id-ID", "zh-TW"}) {
    const std::optional<CulturePattern::Forms> forms = CulturePattern::ForCulture(culture);
    ASSERT_TRUE(forms) << culture;
    Culture::Set(culture);
    for (int hour = 0; hour < 24; ++hour) {
      const DateTime t(2026, 12 - hour % 12, 1 + hour, hour, hour % 2 ? 5 : 0, 3);
      const std::string general = CulturePattern::Format(*forms, forms->general, t);
      EXPECT_EQ(general, Culture::FormatGeneral(t)) << culture;
      EXPECT_EQ(CulturePattern::Format(*forms, forms->shortDate, t), Culture::FormatShortDate(t))
          << culture;
      EXPECT_EQ(CulturePattern::Format(*forms, forms->shortTime, t), Culture::FormatShortTime(t))
          << culture;
      EXPECT_EQ(CulturePattern::Parse(*forms, forms->general, general), t) << general;
    }
    EXPECT_EQ(std::string("1") + forms->decimal + "5", Culture::FormatOneDecimal(1.5)) << culture;
  }
  Culture::Set("en-US");
}

TEST(CulturePatternTest, RefusesTextsThatDoNotFit) {
  const CulturePattern::Forms en = *CulturePattern::ForCulture("en_US");
  const struct {
    const char* pattern;
    const char* text;
  } bad[] = {
      {"M/d/y h:mm:ss a", "12/22/2026 13:05:03 PM"},  // no hour 13 on a 12-hour clock
      {"M/d/y h:mm:ss a", "12/22/2026 9:05:03"},      // no half of the day
      {"M/d/y", "2/30/2026"},                         // no such day
      {"M/d/y", "12/22/2026 9:05"},                   // text left over
      {"y-M-d'T'H:mm:ss", "2026-12-22 9:05:03"},      // the quoted T is missing
      {"M/d/y", ""},
  };
  for (const auto& c : bad) EXPECT_FALSE(CulturePattern::Parse(en, c.pattern, c.text)) << c.text;
  EXPECT_EQ(CulturePattern::Parse(en, "y-M-d'T'H:mm:ss", " 2026-12-22T9:05:03 "),
            DateTime(2026, 12, 22, 9, 5, 3));
  EXPECT_FALSE(CulturePattern::ForCulture("fr-FR"));
}

}  // namespace
