/*
 * Checks how dates and decimals are written and read under each culture, and how a culture is
 * chosen by name or from the environment. Formatting and parsing both follow one current culture,
 * so a test sets it before the calls that depend on it. That culture is shared state, and the
 * fixture puts it back to en-US after every test. Texts are mostly checked by reading them back
 * under the culture that wrote them, with exact strings for a few chosen cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/time/Culture.h"

using namespace fv;

namespace {

// The round-trip and year-first tests run over this list, so a culture added here must pass both.
const char* const kCultures[] = {"en-US", "pt-BR", "zh-CN", "ar-SA", "id-ID", "zh-TW"};

class CultureTest : public ::testing::Test {
 protected:
  void TearDown() override { Culture::Set("en-US"); }
};

// The pair differs in the order of day and month, in 12-hour against 24-hour time and in padding:
// hour 9 is "9" in one and "09" in the other.
TEST_F(CultureTest, TextsOfTheTwoReferenceCultures) {
  DateTime t(2026, 12, 22, 9, 5, 3);
  Culture::Set("en-US");
  EXPECT_EQ(Culture::FormatGeneral(t), "12/22/2026 9:05:03 AM");
  EXPECT_EQ(Culture::FormatGeneral(DateTime(2026, 1, 2, 21, 0, 9)), "1/2/2026 9:00:09 PM");
  EXPECT_EQ(Culture::FormatShortDate(t), "12/22/2026");
  Culture::Set("pt-BR");
  EXPECT_EQ(Culture::Name(), "pt-BR");
  EXPECT_EQ(Culture::FormatGeneral(t), "22/12/2026 09:05:03");
  EXPECT_EQ(Culture::FormatShortDate(t), "22/12/2026");
}

// Texts the store keeps must read back to the same second in every culture, around the
// 12-hour clock's awkward hours and across years.
TEST_F(CultureTest, EveryCultureReadsBackItsOwnTexts) {
  // Midnight and noon are both written as hour 12 on a 12-hour clock and differ only in the half
  // of the day. No time has milliseconds, because the general text stops at seconds and could not
  // return them.
  const DateTime times[] = {DateTime(2026, 12, 22, 9, 5, 3), DateTime(2026, 1, 2, 0, 0, 0),
                            DateTime(2027, 7, 15, 12, 30, 0), DateTime(2020, 1, 1, 23, 59, 59),
                            DateTime(1999, 2, 28, 12, 0, 1)};
  for (const char* culture : kCultures) {
    Culture::Set(culture);
    for (const DateTime& t : times) {
      std::string general = Culture::FormatGeneral(t);
      EXPECT_EQ(Culture::ParseGeneral(general), t) << culture << " " << general;
      std::string date = Culture::FormatShortDate(t);
      // The short text has no time of day, so it reads back as midnight of that date.
      EXPECT_EQ(Culture::ParseShortDate(date), t.Date()) << culture << " " << date;
      // ASCII digits and the full year in every culture, Arabic included.
      EXPECT_NE(general.find(std::to_string(t.Year())), std::string::npos)
          << culture << " " << general;
    }
  }
}

TEST_F(CultureTest, TextsThatDoNotParseGiveNothing) {
  Culture::Set("en-US");
  const std::string american = Culture::FormatGeneral(DateTime(2026, 12, 22, 9, 5, 3));
  Culture::Set("pt-BR");
  // Written before the device culture changed: month 22 does not exist.
  EXPECT_EQ(Culture::ParseGeneral(american), std::nullopt);
  // Each text breaks one rule: nothing to read, no digits, a day February lacks, hour 25, text
  // left over, and month 13 in the year-first form.
  for (const char* text : {"", "yesterday", "31/02/2026", "22/12/2026 25:00:00",
                           "22/12/2026 09:05:03 extra", "2026/13/1"}) {
    EXPECT_EQ(Culture::ParseGeneral(text), std::nullopt) << text;
    EXPECT_EQ(Culture::ParseShortDate(text), std::nullopt) << text;
  }
}

// Authored defaults are written year first and must read in any culture.
TEST_F(CultureTest, YearFirstTextsReadEverywhere) {
  for (const char* culture : kCultures) {
    Culture::Set(culture);
    // With no time given, the result is midnight.
    EXPECT_EQ(Culture::ParseGeneral("2020/1/1"), DateTime(2020, 1, 1)) << culture;
    EXPECT_EQ(Culture::ParseGeneral("2020/1/1 8:30:00"), DateTime(2020, 1, 1, 8, 30)) << culture;
    EXPECT_EQ(Culture::ParseShortDate("2020/1/1"), DateTime(2020, 1, 1)) << culture;
  }
}

// 1234567.25 and -2.25 are exact halves in binary, so ".3" in both shows that halves round away
// from zero. 999.95 carries into the whole part and still gets no thousands separator.
TEST_F(CultureTest, OneDecimalUsesTheCultureSeparatorWithoutGrouping) {
  struct Case {
    const char* culture;
    double value;
    const char* text;
  } cases[] = {
      {"en-US", 1.5, "1.5"},       {"pt-BR", 1.5, "1,5"},
      {"id-ID", 2.0, "2,0"},       {"en-US", 1234567.25, "1234567.3"},
      {"pt-BR", 999.95, "1000,0"}, {"en-US", -2.25, "-2.3"},
      {"en-US", 0.04, "0.0"},      {"zh-CN", 2.5, "2.5"},
      {"ar-SA", 2.5, "2.5"},
  };
  for (const Case& c : cases) {
    Culture::Set(c.culture);
    EXPECT_EQ(Culture::FormatOneDecimal(c.value), c.text) << c.culture << " " << c.value;
  }
}

// Every name without data falls back to en-US the same way, with a warning; known ones stay.
TEST_F(CultureTest, UnknownCulturesFallBackToEnglishWithAWarning) {
  Log::StartCapture();
  for (const char* unknown : {"xx", "C", "zz-ZZ", "not a culture"}) {
    Culture::Set(unknown);
    EXPECT_EQ(Culture::Name(), "en-US") << unknown;
    EXPECT_EQ(Culture::FormatShortDate(DateTime(2026, 12, 22)), "12/22/2026") << unknown;
  }
  // One line for each of the four names, so nothing else in the loop may log. The count must stay
  // at four after the known pt-BR is set.
  EXPECT_EQ(Log::Captured().size(), 4u);
  Culture::Set("pt-BR");
  EXPECT_EQ(Culture::Name(), "pt-BR");
  EXPECT_EQ(Log::Captured().size(), 4u);
  Log::StopCapture();
}

TEST_F(CultureTest, CultureFromTheEnvironment) {
  struct Saved {
    const char* name;
    // An empty optional means the variable was unset, which is not the same as set to an empty
    // string. The value is copied because later setenv calls may invalidate the pointer from
    // getenv.
    std::optional<std::string> value;
  } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
  for (Saved& s : saved)
    if (const char* v = std::getenv(s.name)) s.value = v;

  // LC_ALL is asked first, then LC_MESSAGES, then LANG. An empty value is passed over, as in the
  // second row, but "C" counts as an answer and gives en-US even though the others say pt_BR. The
  // encoding after "." and the modifier after "@" are dropped, and "_" becomes "-".
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* culture;
  } cases[] = {
      {"pt_BR.UTF-8", "zh_CN.UTF-8", "en_US", "pt-BR"},
      {"", "zh_TW.UTF-8", "en_US", "zh-TW"},
      {nullptr, nullptr, "ar_SA.UTF-8@euro", "ar-SA"},
      {nullptr, nullptr, "id_ID", "id-ID"},
      {"C", "pt_BR", "pt_BR", "en-US"},
      {nullptr, nullptr, "POSIX", "en-US"},
      {nullptr, nullptr, nullptr, "en-US"},
      {nullptr, nullptr, "C.UTF-8", "en-US"},
  };
  // Null removes the variable, while "" sets it to empty; the table needs both.
  auto put = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  for (const Case& c : cases) {
    put("LC_ALL", c.lcAll);
    put("LC_MESSAGES", c.lcMessages);
    put("LANG", c.lang);
    EXPECT_EQ(Culture::FromEnvironment(), c.culture) << (c.lang ? c.lang : "(no LANG)");
  }
  // The checks above are EXPECTs, which do not return on failure, so the restore is reached and
  // later tests see the old environment.
  for (Saved& s : saved) put(s.name, s.value ? s.value->c_str() : nullptr);
}

}  // namespace
