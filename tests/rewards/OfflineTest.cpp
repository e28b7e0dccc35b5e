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
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

class OfflineTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    for (const char* r : {"Meat", "Wood", "Stone"}) fv::Store::SetInt(r, 0);
  }
  void TearDown() override {
    if (oldTz_) {
      setenv("TZ", oldTz_->c_str(), 1);
    } else if (zoneChanged_) {
      unsetenv("TZ");
    }
    tzset();
    MainSceneFixture::TearDown();
  }
  static void AwayFor(double minutes) {
    fv::Store::SetString("Offline",
                         fv::Culture::FormatGeneral(fv::Clock::Now().AddMinutes(-minutes)));
  }
  static UIOfflinePanel* Panel() { return UIMrg::Instance()->OfflinePanel(); }
  static bool Ticking() { return GameManager::Instance()->IsInvoking("ActionEveryMinute"); }
  static int Count(const char* key) { return fv::Store::GetInt(key); }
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
    EXPECT_EQ(Count("Planter"), static_cast<int>(std::min(150.0, 30 * c.minutes)));
    p->GetReward(1);
    EXPECT_EQ(Count("Meat"), c.meat);
    EXPECT_EQ(Count("Wood"), c.woodStone);
    EXPECT_EQ(Count("Stone"), c.woodStone);
    EXPECT_FALSE(Ticking()) << "not before the window has gone";
    Run(0.6);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_TRUE(Ticking());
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

TEST_F(OfflineTest, TheAbsenceIsRecordedWhenThePanelOpens) {
  AwayFor(90);
  StartMain();
  ASSERT_TRUE(Panel()->gameObject()->activeSelf());
  // The game ends before the collect: the next start must not pay the same hour and a half.
  fv::Clock::Advance(30);
  StartMain();
  EXPECT_FALSE(Panel()->gameObject()->activeSelf());
  EXPECT_EQ(Count("Meat"), 0);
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
  EXPECT_EQ(UIOfflinePanel::OfflineMinutes(), 20);
}

}  // namespace
}  // namespace flint::testing
