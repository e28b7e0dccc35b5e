#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/time/Culture.h"
#include "platform/time/CulturePattern.h"

using namespace fv;

namespace {

// The written-out forms stand in for ICU where it is missing, so they must write exactly what
// ICU writes and read it back; every hour of the day covers the 12-hour clock and the Chinese
// day periods' edges.
// Every shipped culture, and Egypt's Arabic, which the look book plays in.
std::vector<std::string> Cultures() {
  std::vector<std::string> out = Culture::Shipped();
  out.push_back("ar-EG");
  return out;
}

TEST(CulturePatternTest, WritesAndReadsWhatIcuWrites) {
  for (const std::string& culture : Cultures()) {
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

// The counters' decimals as ICU writes them: every amount the counters shorten (each a float
// division, as the counters make it), ties and near-ties, signs, the extremes and the values
// that are no number. The browser rounded ties to even ("2.2K" for 2250).
TEST(CulturePatternTest, WritesOneDecimalAsIcuDoes) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.05,
                                0.15,
                                0.25,
                                1.15,
                                1.45,
                                2.25,
                                2.35,
                                2.675,
                                -0.04,
                                -0.05,
                                -2.25,
                                999.95,
                                1e-7,
                                5e-324,
                                1e20,
                                1e308,
                                2.1e9,
                                123456789012.35,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  // The digits are the same in every culture, only the separator and the sign differ: the
  // sweep over the amounts runs in one.
  std::vector<double> amounts;
  for (int amount = 1000; amount <= 1000000; amount += 25)
    amounts.push_back(static_cast<float>(amount) / 1000.0f);
  for (const std::string& culture : Cultures()) {
    const CulturePattern::Forms forms = *CulturePattern::ForCulture(culture);
    Culture::Set(culture);
    int differ = 0;
    std::vector<double> all = values;
    if (culture == "en-US") all.insert(all.end(), amounts.begin(), amounts.end());
    for (double v : all)
      if (CulturePattern::FormatOneDecimal(forms, v) != Culture::FormatOneDecimal(v) &&
          ++differ <= 5)
        ADD_FAILURE() << culture << " " << v << ": \"" << CulturePattern::FormatOneDecimal(forms, v)
                      << "\", ICU writes \"" << Culture::FormatOneDecimal(v) << "\"";
    EXPECT_EQ(differ, 0) << culture;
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
