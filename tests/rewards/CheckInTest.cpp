#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "foundation/Localization.h"
#include "foundation/Modules.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Text.h"
#include "rewards/DailyReward.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "support/MainSceneFixture.h"
#include "support/QuietAds.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

using S = CheckInStatus;

class CheckInTest : public MainSceneFixture {
 protected:
  void TearDown() override {
    if (oldTz_) {
      setenv("TZ", oldTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    MainSceneFixture::TearDown();
  }
  // The check-in panel after its first showing.
  UIDailyCheckInPanel* Open() {
    StartMain();
    UIDailyCheckInPanel* p = UIMrg::Instance()->DailyCheckInPanel();
    p->Active();
    Frame();
    return p;
  }
  // Negative values lie in the past: a first day of UtcDate(-2) makes today the third row, index
  // 2.
  static std::string UtcDate(int daysFromToday) {
    return fv::Culture::FormatShortDate(fv::Clock::UtcNow().Date().AddDays(daysFromToday));
  }
  // The panel must have at least n rows, as the index is not checked.
  static std::vector<S> Looks(const UIDailyCheckInPanel* p, size_t n) {
    std::vector<S> looks;
    for (size_t i = 0; i < n; ++i) looks.push_back(p->dailyRewardList[i]->Status());
    return looks;
  }
  // The zone is a setting of the whole process, and tzset makes the C library read the changed TZ.
  // The old value is copied into a string because setenv may invalidate the pointer getenv
  // returned.
  void UseZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) oldTz_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // The key is built from the local date, unlike the dates of the cycle.
  int LoginProgress() const {
    return fv::Store::GetInt("LoginTask" + fv::Culture::FormatShortDate(fv::Clock::Now()));
  }

 private:
  std::optional<std::string> oldTz_;
};

TEST_F(CheckInTest, EachRowLooksAsItsDateAndPaidMarkSay) {
  struct Case {
    const char* what;
    std::optional<int> firstDayOffset;  // none: never started
    std::optional<std::string> stored;  // "CheckInArray"
    std::vector<S> looks;               // of the first four rows
  };
  const Case cases[] = {
      {"first start ever", std::nullopt, std::nullopt, {S::Today, S::Common, S::Common, S::Common}},
      {"third day, nothing paid", -2, std::nullopt, {S::Miss, S::Miss, S::Today, S::Common}},
      {"third day, day one paid",
       -2,
       "True|False|False",
       {S::Checked, S::Miss, S::Today, S::Common}},
      {"27 days in: still the same cycle", -27, std::nullopt, {S::Miss, S::Miss, S::Miss, S::Miss}},
      {"28 days in: a new cycle",
       -28,
       "True|True|True",
       {S::Today, S::Common, S::Common, S::Common}},
      {"first day in the future (a clock set back): the cycle as it was, nothing to claim",
       3,
       "True",
       {S::Checked, S::Common, S::Common, S::Common}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    if (c.firstDayOffset) fv::Store::SetString("FirstDate", UtcDate(*c.firstDayOffset));
    if (c.stored) fv::Store::SetString("CheckInArray", *c.stored);
    UIDailyCheckInPanel* p = Open();
    EXPECT_EQ(Looks(p, 4), c.looks);
    EXPECT_EQ(p->checkInArray.size(), p->dailyRewardList.size());
    if (c.looks[0] == S::Today) {
      EXPECT_EQ(fv::Store::GetString("FirstDate"), UtcDate(0));
    } else if (c.firstDayOffset) {
      EXPECT_EQ(fv::Store::GetString("FirstDate"), UtcDate(*c.firstDayOffset));
    }
    // The last row of a cycle that has run 27 days is the current one.
    if (c.firstDayOffset == -27) {
      EXPECT_EQ(p->dailyRewardList[27]->Status(), S::Today);
    }
  }
}

TEST_F(CheckInTest, AStoredStateThatDoesNotFitIsMendedNotTrusted) {
  // A first day that reads in no culture's form starts a cycle today, but the paid marks stay:
  // a day paid before is not paid again.
  fv::Store::SetString("FirstDate", "not a date");
  fv::Store::SetString("CheckInArray", "True|False");
  UIDailyCheckInPanel* p = Open();
  EXPECT_EQ(fv::Store::GetString("FirstDate"), UtcDate(0));
  EXPECT_EQ(Looks(p, 3), (std::vector<S>{S::Checked, S::Common, S::Common}));
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "FirstDate"));

  // A short array is padded and a long one cut, keeping the days both agree on.
  for (const size_t stored : {size_t{2}, size_t{40}}) {
    SCOPED_TRACE(stored);
    fv::Store::SetString("FirstDate", UtcDate(-1));
    std::vector<bool> flags(stored, false);
    flags[0] = true;
    fv::Store::SetBoolArray("CheckInArray", flags);
    p = Open();
    ASSERT_EQ(p->checkInArray.size(), p->dailyRewardList.size());
    EXPECT_EQ(Looks(p, 3), (std::vector<S>{S::Checked, S::Today, S::Common}));
    p->dailyRewardList[1]->CheckIn();
    EXPECT_EQ(fv::Store::GetBoolArray("CheckInArray").size(), p->dailyRewardList.size());
  }
}

TEST_F(CheckInTest, ADayPaysOnceWhetherClaimedOrBoughtWithAnAdvertisement) {
  fv::Store::SetString("FirstDate", UtcDate(-2));
  fv::Store::SetInt("Meat", 0);
  UIDailyCheckInPanel* p = Open();
  DailyReward* missed = p->dailyRewardList[0];
  DailyReward* today = p->dailyRewardList[2];
  ASSERT_EQ(missed->rewardItem->name(), "Meat");
  const int seeds = fv::Store::GetInt(today->rewardItem->name());

  today->CheckIn();
  today->CheckIn();
  EXPECT_EQ(fv::Store::GetInt(today->rewardItem->name()), seeds + today->count);
  EXPECT_EQ(LoginProgress(), 1);
  EXPECT_EQ(today->Status(), S::Checked);
  EXPECT_TRUE(today->checkedBg->activeSelf());
  EXPECT_FALSE(today->getBtn->activeSelf());

  // The ad for the missed row; another row is claimed meanwhile, and the ad still pays its own.
  QuietAds& ads = QuietAds::Start();
  missed->ViewAd();
  EXPECT_EQ(ads.Asked(), AdType::Replenish);
  EXPECT_EQ(p->selectedDailyReward, missed);
  Modules::AdRewarded("Replenish");
  EXPECT_EQ(fv::Store::GetInt("Meat"), missed->count);
  EXPECT_EQ(LoginProgress(), 1) << "a day bought with an ad is no login";
  EXPECT_EQ(missed->Status(), S::Checked);
  EXPECT_FALSE(missed->replenishBg->activeSelf());
  // A second outcome, or a direct second payment, pays nothing.
  Modules::AdRewarded("Replenish");
  missed->GetReward();
  EXPECT_EQ(fv::Store::GetInt("Meat"), missed->count);
  ads.Forget();
  missed->ViewAd();
  EXPECT_EQ(ads.Asked(), std::nullopt) << "no ad for a paid day";

  EXPECT_EQ(fv::Store::GetBoolArray("CheckInArray")[0], true);
  EXPECT_EQ(fv::Store::GetBoolArray("CheckInArray")[1], false);
  EXPECT_EQ(fv::Store::GetBoolArray("CheckInArray")[2], true);
}

// 84 one-minute visits, every other one with the clock set one to three days before the cycle's
// first day, each claiming whatever the calendar offers: every such visit once started a new
// cycle with every mark cleared, so day 1 paid again (84 claims in 84 visits).
TEST_F(CheckInTest, AClockSetBeforeTheFirstDayPaysNothingAndLeavesTheCycleAsItWas) {
  fv::Store::SetInt("Meat", 0);
  UIDailyCheckInPanel* p = Open();
  DailyReward* first = p->dailyRewardList[0];
  ASSERT_EQ(first->rewardItem->name(), "Meat");
  first->CheckIn();
  const int paid = fv::Store::GetInt("Meat");
  ASSERT_EQ(paid, first->count);
  const std::string firstDate = fv::Store::GetString("FirstDate");
  const std::string marks = fv::Store::GetString("CheckInArray");
  int claims = 1;
  for (int visit = 0; visit < 84; ++visit) {
    SCOPED_TRACE(visit);
    const bool setBack = visit % 2 == 0;
    const double back = (visit / 2 % 3 + 1) * 86400.0;
    fv::Clock::Advance(setBack ? 60 - back : back + 60);
    p = Open();
    for (DailyReward* row : p->dailyRewardList) {
      if (row->Status() != S::Today) continue;
      ++claims;
      row->CheckIn();
    }
    EXPECT_EQ(p->dailyRewardList[0]->Status(), S::Checked);
    if (!setBack) {
      EXPECT_EQ(Looks(p, 2), (std::vector<S>{S::Checked, S::Common})) << "the cycle as it was";
    }
  }
  std::printf(
      "84 one-minute visits, half with the clock before the first day: %d claims, meat %d\n",
      claims, fv::Store::GetInt("Meat"));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(fv::Store::GetInt("Meat"), paid) << "day 1 paid once";
  EXPECT_EQ(fv::Store::GetString("FirstDate"), firstDate);
  EXPECT_EQ(fv::Store::GetString("CheckInArray"), marks);
}

TEST_F(CheckInTest, AClaimButtonLeftOverFromYesterdayPaysNothing) {
  fv::Store::SetInt("Meat", 0);
  UIDailyCheckInPanel* p = Open();
  // A day passes with the panel left open and not shown again, so row 0 was claimable when drawn
  // but is now yesterday's. CheckIn has to test the date at the moment of the claim.
  fv::Clock::Advance(24 * 3600);
  p->dailyRewardList[0]->CheckIn();
  EXPECT_EQ(fv::Store::GetInt("Meat"), 0);
  EXPECT_FALSE(p->dailyRewardList[0]->isSign);
  // Opening the panel on a first start stores no marks, so the missing key shows that the refused
  // claim saved nothing.
  EXPECT_FALSE(fv::Store::HasKey("CheckInArray"));
}

// Local midnight and UTC midnight fall at different moments. Counting the cycle on the local date
// while the rows use UTC would end a cycle a day early east of Greenwich and lose its last row.
TEST_F(CheckInTest, DaysAreCountedInUtcWhereTheLocalDateIsAhead) {
  // The zone is set before the clock, because the local time given next is turned into UTC with
  // it. From 25 November to 22 December UTC is 27 days, index 27; the local date, 23 December,
  // would give 28 and start a new cycle.
  UseZone("Pacific/Auckland");
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-23T08:00:00"));  // 2026-12-22 19:00 UTC
  // UtcDate reads the clock, so it must come after SetNow.
  fv::Store::SetString("FirstDate", UtcDate(-27));
  fv::Store::SetInt("Meat", 0);
  UIDailyCheckInPanel* p = Open();
  EXPECT_EQ(fv::Store::GetString("FirstDate"), UtcDate(-27)) << "27 UTC days: the same cycle";
  DailyReward* last = p->dailyRewardList[27];
  EXPECT_EQ(last->Status(), S::Today);
  // The last row must also be claimable, not just look current, so the claim has to count days in
  // UTC as well.
  last->CheckIn();
  EXPECT_TRUE(last->isSign);
}

TEST_F(CheckInTest, DayTitlesComeFromTheLanguageTable) {
  const std::pair<LanguageType, std::string> cases[] = {
      {LanguageType::English, "Day 5"},
      {LanguageType::Chinese, "第5天"},
      {LanguageType::ChineseTraditional, "第5天"},
      {LanguageType::Portuguese, "Dia 5"},
  };
  UIDailyCheckInPanel* p = Open();
  for (const auto& [language, title] : cases) {
    Localization::Instance()->ChangeLanguage(ToString(language));
    // The titles are looked up again when the panel is shown, so it is hidden and reopened after
    // each language change.
    p->UnActive();
    p->Active();
    // Titles count from 1, so index 4 is day 5.
    EXPECT_EQ(p->dailyRewardList[4]->titleText->text(), title);
  }
}

}  // namespace
}  // namespace flint::testing
