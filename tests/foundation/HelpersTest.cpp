/*
 * Checks small shared helpers: text for counts and durations, day arithmetic, reading a stored end
 * time, the choice of language, the countdown label and the camera. Table-driven cases call static
 * functions directly, while the fixture cases build a scene through Load and advance it with Run
 * where time matters. Culture, LC_ALL and the stored language outlive a single call, so the order
 * in which they are set, used and put back matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Common.h"
#include "foundation/CountdownLabel.h"
#include "foundation/Localization.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Culture.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/GameCamera.h"

using namespace flint;

namespace {

TEST(CommonTest, AbbreviatedCounts) {
  fv::Culture::Set("en-US");
  // The unit is chosen from the raw value before rounding: 999999 is still below a million, so it
  // is divided by 1000 and 999.999 rounds to "1000.0K". Negative values are not abbreviated.
  const std::pair<int, const char*> cases[] = {
      {999, "999"},      {1000, "1.0K"},   {2500, "2.5K"},       {999999, "1000.0K"},
      {1000000, "1.0M"}, {-5000, "-5000"}, {2147483647, "2.1B"}, {0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Common::GetStrByIntger(value), text) << value;
  // The decimal mark follows the current culture. That culture is global, so it goes back to en-US
  // for the cases that run later.
  fv::Culture::Set("pt-BR");
  EXPECT_EQ(Common::GetStrByIntger(1500), "1,5K");
  fv::Culture::Set("en-US");
}

TEST(CommonTest, DurationsAndDays) {
  // Fractions of a second are cut, not rounded, and a value below zero shows as zero. Whole hours
  // are dropped: 3725 s is 62 min 5 s and shows as "2m 05s".
  EXPECT_EQ(Common::TimeFormat(65), "1m 05s");
  EXPECT_EQ(Common::TimeFormat(59.9f), "0m 59s");
  EXPECT_EQ(Common::TimeFormat(3725), "2m 05s");
  EXPECT_EQ(Common::TimeFormat(-0.3f), "0m 00s");
  // Every countdown label: a long wait shows its hours and days, rounded up, never less.
  const std::pair<double, const char*> spans[] = {
      {59.4, "0m 59s"},           {3599, "59m 59s"},
      {3601, "1h 01m"},           {23 * 3600 + 59 * 60, "23h 59m"},
      {86399, "1 day"},           {86400, "1 day"},
      {86401, "1 day 1h"},        {2 * 86400.0, "2 days"},
      {365 * 86400.0, "365 days"}};
  // Rounding up starts at an hour. 3601 s becomes 61 minutes, "1h 01m"; 86399 s becomes a full
  // day; 86401 s becomes a day and one hour. Below an hour the seconds are cut, so 59.4 gives 59.
  for (const auto& [seconds, text] : spans) EXPECT_EQ(Common::DurationText(seconds), text);
  const fv::DateTime a = *fv::DateTime::ParseIso("2026-01-01T00:00:00");
  // Only whole days count: 27 * 24 + 23 hours is one hour short of 28 days and gives 27.
  EXPECT_EQ(Common::SubTime(a.AddHours(27 * 24 + 23), a), 27);
  EXPECT_TRUE(Common::IsOneDay(a.AddHours(23), a));
  EXPECT_FALSE(Common::IsOneDay(a.AddHours(24), a));
}

// Every countdown stored as an end time comes back through ReadWait at start.
TEST(CommonTest, AStoredWaitIsCutToItsLengthAndOneThatDoesNotReadStartsAgain) {
  // Day 22 cannot be taken for a month, so a day-first and a month-first text of this date cannot
  // be mistaken for each other.
  const fv::DateTime now(2026, 12, 22, 9, 0, 0);
  // Writes the end time under the given culture, then puts en-US back, so ReadWait later meets a
  // pt-BR text while en-US is current.
  const auto at = [&](double seconds, const char* culture) {
    fv::Culture::Set(culture);
    const std::string text = fv::Culture::FormatGeneral(now.AddSeconds(seconds));
    fv::Culture::Set("en-US");
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
    // `ifUnreadable` is the wait to assume when the text does not parse; `left` and `mended` are
    // the expected results.
    double ifUnreadable, left;
    bool mended;
  };
  const Case cases[] = {
      {"within its length", at(40, "en-US"), 60, 40, false},
      {"passed", at(-500, "en-US"), 60, -500, false},
      {"written under another region format", at(40, "pt-BR"), 60, 40, false},
      {"further off than it can last: the clock was moved back", at(7200, "en-US"), 60, 60, true},
      {"reads in no culture's form: a wait starts again", "31.13.2026 25:61", 60, 60, true},
      {"reads in no culture's form: a blessing is over", "", 0, 0, true},
  };
  for (const Case& c : cases) {
    // With a length of 60 s, an end 7200 s ahead is cut to 60 and reported as mended, while one
    // passed by 500 s stays at -500 and is not. The returned end must agree with the seconds left
    // in both situations.
    const Common::Wait w = Common::ReadWait("", c.text, 60, c.ifUnreadable, now);
    EXPECT_NEAR(w.secondsLeft, c.left, 0.01) << c.what;
    EXPECT_EQ(w.mended, c.mended) << c.what;
    EXPECT_EQ(w.end, now.AddSeconds(w.secondsLeft)) << c.what;
  }
}

TEST(LocalizationTest, DeviceLanguageDescriptionsPickTheSet) {
  const std::pair<const char*, LanguageType> cases[] = {
      {"pt_BR.UTF-8", LanguageType::Portuguese},
      {"zh_CN.UTF-8", LanguageType::Chinese},
      {"zh_SG", LanguageType::Chinese},
      {"zh_HK.UTF-8", LanguageType::ChineseTraditional},
      {"zh_TW", LanguageType::ChineseTraditional},
      {"zh.UTF-8", LanguageType::Chinese},
      {"ar_SA.UTF-8", LanguageType::Arabic},
      {"id_ID.UTF-8", LanguageType::Indonesia},
      {"fr_FR.UTF-8", LanguageType::English},
      {"C", LanguageType::English}};
  // A later setenv may invalidate the pointer from getenv, so the value is copied before the loop.
  // Afterwards `saved` only tells whether to restore a value or unset the variable.
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  for (const auto& [locale, expected] : cases) {
    setenv("LC_ALL", locale, 1);
    EXPECT_EQ(Localization::MatchDeviceLanguage(Localization::DeviceLanguageName()), expected)
        << locale;
  }
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
  // Names must match exactly; one that does not falls back to English.
  EXPECT_EQ(Localization::StringToEnum("ChineseTraditional"), LanguageType::ChineseTraditional);
  EXPECT_EQ(Localization::StringToEnum("portuguese"), LanguageType::English)
      << "letter case counts";
}

class LanguageChoiceTest : public flint::testing::GameFixture {};

TEST_F(LanguageChoiceTest, TheDeviceLanguageIsNotStoredButAnExplicitChoiceIs) {
  setenv("LC_ALL", "pt_PT.UTF-8", 1);
  Load([](fv::Scene& s) { s.CreateObject("L")->AddComponent<Localization>(); });
  EXPECT_EQ(Localization::currentLanguage, LanguageType::Portuguese);
  EXPECT_FALSE(fv::Store::HasKey("LanguageType"));
  // The translation service receives the name as given, while the store receives the name of the
  // language it maps to, here the English fallback.
  Localization::Instance()->ChangeLanguage("Klingon");
  EXPECT_EQ(fv::TranslationService::CurrentLanguage(), "Klingon");
  EXPECT_EQ(fv::Store::GetString("LanguageType"), "English");
  Localization::Instance()->ChangeLanguage("Arabic");
  // With LC_ALL gone, the second load has only the stored Arabic to go by.
  unsetenv("LC_ALL");
  Load([](fv::Scene& s) { s.CreateObject("L")->AddComponent<Localization>(); });
  EXPECT_EQ(Localization::currentLanguage, LanguageType::Arabic) << "the stored choice wins";
}

TEST_F(LanguageChoiceTest, AStoredNameOfNoLanguageIsTreatedAsAbsent) {
  setenv("LC_ALL", "id_ID.UTF-8", 1);
  // The device language is Indonesian throughout, so a stored name that was accepted, or turned
  // into the English fallback, would show up as a different language.
  for (const char* stored : {"Klingon", "portuguese", ""}) {
    fv::Store::SetString("LanguageType", stored);
    Load([](fv::Scene& s) { s.CreateObject("L")->AddComponent<Localization>(); });
    EXPECT_EQ(Localization::currentLanguage, LanguageType::Indonesia) << stored;
    EXPECT_EQ(fv::TranslationService::CurrentLanguage(), "Indonesia") << stored;
    EXPECT_EQ(fv::Store::GetString("LanguageType"), stored) << "nothing stored until a choice";
  }
  unsetenv("LC_ALL");
}

class CountdownLabelTest : public flint::testing::GameFixture {};

// Told the time every frame, it writes only when the shown second moves.
TEST_F(CountdownLabelTest, WritesOnlyWhenTheShownSecondChanges) {
  fv::Text* text = nullptr;
  Load([&](fv::Scene& s) { text = s.CreateObject("Time")->AddComponent<fv::Text>(); });
  CountdownLabel label;
  label.Show(text, 65.9f);
  EXPECT_EQ(text->text(), "1m 05s");
  // A marker that a write would replace. 65.9 and 65.1 both show second 65, so it must survive;
  // 64.99 shows 64 and overwrites it.
  text->SetText("untouched");
  label.Show(text, 65.1f);
  EXPECT_EQ(text->text(), "untouched") << "the same second is not written again";
  label.Show(text, 64.99f);
  EXPECT_EQ(text->text(), "1m 04s");
  label.Show(text, -0.2f);
  EXPECT_EQ(text->text(), "0m 00s");
  label.Show(nullptr, 3);  // an unset text is no fault
}

class CameraTest : public flint::testing::GameFixture {};

TEST_F(CameraTest, FittingAndAreaMoves) {
  GameCamera* cam = nullptr;
  Load([&](fv::Scene& s) { cam = s.CreateObject("Cam")->AddComponent<GameCamera>(); });
  const std::pair<std::pair<int, int>, float> fits[] = {
      {{1080, 2400}, 12.0f}, {{1080, 1920}, 9.6f}, {{1536, 2048}, 9.6f}};
  for (const auto& [size, ortho] : fits) {
    // Fit changes this field, so it is put back to the design size before the next screen.
    cam->orthographicsize = 9.6f;
    // Narrower screens keep the visible width: half of it is 9.6 * 1080 / 1920 = 5.4, and at 1080
    // x 2400 that needs 5.4 * 2400 / 1080 = 12. The wider 1536 x 2048 stays at 9.6.
    cam->Fit(size.first, size.second);
    EXPECT_NEAR(cam->orthographicsize, ortho, 1e-4f);
  }
  // The two expected positions fit areas 12 units apart starting at -24: -24 + 3 * 12 = 12. The
  // move needs time, so it is checked after 0.6 s.
  cam->ChangePositionByIndex(3);
  Run(0.6);
  EXPECT_NEAR(cam->transform()->position().x, 12.0f, 1e-4f);
  cam->ChangePositionByIndex(0);
  Run(0.6);
  EXPECT_NEAR(cam->transform()->position().x, -24.0f, 1e-4f);
}

}  // namespace
