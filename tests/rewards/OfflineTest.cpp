#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/Modules.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/UIOfflinePanel.h"
#include "support/MainSceneFixture.h"
#include "support/QuietAds.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

class OfflineTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    for (const char* r : {"Meat", "Wood", "Stone"}) fv::Store::SetInt(r, 0);
  }
  // The time zone belongs to the whole process and would leak into later tests. TZ gets its old
  // value back, or is removed if it was unset before, and tzset makes the C library read it again.
  void TearDown() override {
    if (oldTz_) {
      setenv("TZ", oldTz_->c_str(), 1);
    } else if (zoneChanged_) {
      unsetenv("TZ");
    }
    tzset();
    MainSceneFixture::TearDown();
  }
  // A negative argument stores a time in the future: -30 means half an hour ahead of the clock.
  static void AwayFor(double minutes) {
    fv::Store::SetString("Offline",
                         fv::Culture::FormatGeneral(fv::Clock::Now().AddMinutes(-minutes)));
  }
  static UIOfflinePanel* Panel() { return UIMrg::Instance()->OfflinePanel(); }
  static bool Ticking() { return GameManager::Instance()->IsInvoking("ActionEveryMinute"); }
  static int Count(const char* key) { return fv::Store::GetInt(key); }
  // Saves the old value before overwriting it. The flag zoneChanged_ separates a variable that was
  // unset from one that was never touched. Call it once per test, since a second call would save
  // the first call's zone as the old one.
  void UseZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) oldTz_ = old;
    zoneChanged_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> oldTz_;
  bool zoneChanged_ = false;
};

TEST_F(OfflineTest, TimeAwayPaysByTheMinuteUpToTheCaps) {
  struct Case {
    double minutes;
    bool opens;
    int meat, woodStone;
  };
  // Each resource earns 10 a minute, meat up to 1000 and wood and stone up to 500, so 60 minutes
  // give 600 and 500. Below four minutes nothing opens.
  const Case cases[] = {
      {3.9, false, 0, 0},     {4, true, 40, 40},       {10, true, 100, 100},
      {60, true, 600, 500},   {2880, true, 1000, 500}, {-30, false, 0, 0},  // clock set back
      {1e8, true, 1000, 500},  // a clock two centuries off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    fv::Store::SetInt("PlanterLevel", 5);  // room for 150 stamina
    fv::Store::SetInt("Planter", 0);
    AwayFor(c.minutes);
    StartMain();
    UIOfflinePanel* p = Panel();
    EXPECT_EQ(p->gameObject()->activeSelf(), c.opens);
    EXPECT_EQ(Ticking(), !c.opens) << "the cycle starts once there is nothing to show";
    if (!c.opens) {
      EXPECT_EQ(Count("Planter"), 0);
      continue;
    }
    EXPECT_EQ(p->rewardMeatText->text(), "+" + std::to_string(c.meat));
    EXPECT_EQ(p->rewardWoodText->text(), "+" + std::to_string(c.woodStone));
    EXPECT_EQ(p->rewardStoneText->text(), "+" + std::to_string(c.woodStone));
    // Stamina returns at 30 a minute up to the room of 150: 4 minutes give 120, while 10 minutes
    // would give 300 and stop at 150.
    EXPECT_EQ(Count("Planter"), static_cast<int>(std::min(150.0, 30 * c.minutes)));
    p->GetReward(1);
    EXPECT_EQ(Count("Meat"), c.meat);
    EXPECT_EQ(Count("Wood"), c.woodStone);
    EXPECT_EQ(Count("Stone"), c.woodStone);
    EXPECT_FALSE(Ticking()) << "not before the window has gone";
    Run(0.6);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(Ticking());
    // The next case compares absolute amounts again, so this payment is cleared.
    for (const char* r : {"Meat", "Wood", "Stone"}) fv::Store::SetInt(r, 0);
  }
}

TEST_F(OfflineTest, AnOpeningPaysOnceWhicheverWayItIsCollected) {
  AwayFor(200);
  QuietAds& ads = QuietAds::Start();
  StartMain();
  UIOfflinePanel* p = Panel();
  p->ViewAd();
  EXPECT_EQ(ads.Asked(), AdType::OffLine);
  Modules::AdRewarded("OffLine");
  EXPECT_EQ(Count("Meat"), 3000);
  EXPECT_EQ(Count("Wood"), 1500);
  // While the window shrinks: the thanks control, a late outcome and the ad button pay nothing.
  p->GetReward(1);
  Modules::AdRewarded("OffLine");
  ads.Forget();
  p->ViewAd();
  EXPECT_EQ(Count("Meat"), 3000);
  EXPECT_EQ(ads.Asked(), std::nullopt);
}

// The game closes while the welcome-back panel or its advertisement is open: the pay waits in
// the store and the next start shows it again, once, with no second vitality refill and no
// minute of the absence counted twice.
TEST_F(OfflineTest, APayLeftOpenAtAQuitIsShownAgainOnceAndCountsNoMinuteTwice) {
  for (const bool adOpen : {false, true}) {
    SCOPED_TRACE(adOpen ? "quit while the ad plays" : "quit with the panel open");
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    fv::Store::SetInt("PlanterLevel", 5);  // room for 150 stamina
    fv::Store::SetInt("Planter", 0);
    AwayFor(20);
    StartMain();
    ASSERT_TRUE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->rewardMeatText->text(), "+200");
    EXPECT_EQ(Count("Planter"), 150);
    if (adOpen) {
      // The advertisement never comes back: the game is closed while it plays.
      QuietAds::Start();
      Panel()->ViewAd();
    }
    // Closed; started again half a minute later: the same pay, no second refill.
    fv::Store::SetInt("Planter", 0);
    fv::Clock::Advance(30);
    StartMain();
    ASSERT_TRUE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->rewardMeatText->text(), "+200");
    EXPECT_EQ(Panel()->rewardWoodText->text(), "+200");
    EXPECT_EQ(Count("Planter"), 0);
    // Closed again, back ten minutes later: those ten minutes are added to the twenty still
    // waiting, not the thirty from the first absence's start; vitality is paid for the ten.
    fv::Clock::Advance(600);
    StartMain();
    EXPECT_EQ(Panel()->rewardMeatText->text(), "+300");
    EXPECT_EQ(Count("Planter"), 150);
    Panel()->GetReward(1);
    EXPECT_EQ(Count("Meat"), 300);
    EXPECT_FALSE(fv::Store::HasKey("OfflinePending"));
    // Collected: the next start shows nothing more.
    Run(1);
    fv::Clock::Advance(30);
    StartMain();
    EXPECT_FALSE(Panel()->gameObject()->activeSelf());
    EXPECT_EQ(Count("Meat"), 300);
  }
}

// Moving the clock forward, collecting, moving it back to play and forward again once paid the
// same hours at every round (four rounds in 8 minutes of play paid what 8 honest hours pay).
TEST_F(OfflineTest, ClockMovedForwardAndBackNeverPaysTheSameTimeTwice) {
  constexpr double kJump = 2 * 3600;
  StartMain();  // the village runs, so the time from here on is known
  int paid = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    fv::Clock::Advance(kJump);
    StartMain();
    if (Panel()->gameObject()->activeSelf()) {
      Panel()->GetReward(1);
      Run(1);
    }
    fv::Clock::Advance(-kJump);
    StartMain();
    EXPECT_FALSE(Panel()->gameObject()->activeSelf()) << "the clock went back: no time away";
    Run(2 * 60);  // two minutes of play, the cycle ticking
    paid = Count("Meat");
  }
  // The first jump pays its two hours (meat at its cap); every later one lands only the minutes
  // of play past the moment the one before paid up to, which is no absence worth paying.
  EXPECT_EQ(paid, UIOfflinePanel::kMeatCap);
  const std::optional<fv::DateTime> latest = UIOfflinePanel::OfflineSince();
  ASSERT_TRUE(latest);
  EXPECT_GT(*latest, fv::Clock::Now()) << "kept while the clock is behind it";
  // Once the clock passes that moment, time away pays again, counted from it.
  fv::Clock::Advance(kJump + 10 * 60);
  StartMain();
  ASSERT_TRUE(Panel()->gameObject()->activeSelf());
  const int minutes = static_cast<int>((fv::Clock::Now() - *latest).TotalMinutes());
  EXPECT_LT(minutes, 20);
  EXPECT_EQ(Panel()->rewardMeatText->text(), "+" + std::to_string(10 * minutes));
}

// The run in which the tutorial is played keeps the cycle off so nothing falls across its steps.
// It used to stay off to the end of that run, so a player who finished the tutorial, left and
// came back hours later was paid nothing: no "Offline" time had ever been stored.
TEST_F(OfflineTest, TheCycleStartsWhenTheTutorialEndsSoTheFirstReturnPays) {
  fv::Store::DeleteKey("Guide");
  fv::Store::SetInt("Planter", 0);
  StartMain();
  UIGuidePanel* guide = UIMrg::Instance()->GuidePanel();
  ASSERT_TRUE(guide && guide->gameObject()->activeSelf());
  Run(3 * 60);
  EXPECT_FALSE(Ticking()) << "off during the tutorial";
  EXPECT_FALSE(fv::Store::HasKey("Offline"));
  EXPECT_EQ(Count("Planter"), 0);

  guide->ExecuteStep(static_cast<int>(guide->stepList.size()));  // its last step is done
  ASSERT_TRUE(fv::Store::HasKey("Guide"));
  EXPECT_TRUE(Ticking());
  EXPECT_TRUE(fv::Store::HasKey("Offline")) << "a quit within the first minute is paid too";
  fv::Transform* chest = UIMrg::Instance()->MainPanel()->luckyChest;
  Run(61);
  EXPECT_GT(Count("Planter"), 0) << "workers recover in the same run";
  Run(2 * 60);
  EXPECT_TRUE(chest->gameObject()->activeSelf()) << "the chest falls on the third tick";

  const int meat = Count("Meat");
  fv::Clock::Advance(5 * 3600);
  StartMain();
  ASSERT_TRUE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(Panel()->rewardMeatText->text(), "+1000");
  Panel()->GetReward(1);
  EXPECT_EQ(Count("Meat"), meat + 1000);
}

TEST_F(OfflineTest, AStoredTimeThatDoesNotReadCountsAsNow) {
  fv::Store::SetString("Offline", "25:99 on the third moon");
  StartMain();
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_TRUE(Ticking());
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "Offline"));
}

// The stored text is local wall time. Read as wall time, the hour that daylight saving skips
// would be paid as time away.
TEST_F(OfflineTest, ADaylightSavingChangePaysOnlyTheRealTimeAway) {
  UseZone("Europe/Berlin");
  // 01:50 winter time, then 03:10 summer time the same night: 20 minutes, not 80.
  fv::Store::SetString("Offline",
                       fv::Culture::FormatGeneral(*fv::DateTime::ParseIso("2026-03-29T01:50:00")));
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-03-29T03:10:00"));
  // The clocks jump from 02:00 to 03:00 that night, so ten minutes before the jump and ten after
  // it make 20. The method is static and needs no scene.
  EXPECT_EQ(UIOfflinePanel::OfflineMinutes(), 20);
}

}  // namespace
}  // namespace flint::testing
