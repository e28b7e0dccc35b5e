// A phone's region format switched back and forth while a village waits on its clocks. Every
// stored time is written in the culture's own form, so each switch hands the next start texts of
// the other form; the game must read them as the times they are.

#include <gtest/gtest.h>

#include <cstdio>

#include "economy/ItemManager.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HusbandryManager.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/DailyReward.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

class RegionFormatTest : public MainSceneFixture {
 protected:
  void TearDown() override {
    fv::Culture::Set("en-US");
    MainSceneFixture::TearDown();
  }
  static int Wheat() { return ItemManager::Instance()->Find("Wheat")->count; }
  // One start as the player makes it: harvest whatever is ready, open the check-in and claim
  // its first day if it offers it. Gives how many plots, animals and day-1 claims paid.
  struct Visit {
    int plots = 0, animals = 0, claims = 0;
  };
  Visit Play() {
    StartMain();
    Visit v;
    PlantManager* pm = PlantManager::Instance();
    for (Ground* g : pm->groundList) v.plots += g->isHarvest ? 1 : 0;
    pm->HarvestAll();
    for (Animal* a : fv::SceneManager::FindObjectsOfType<Animal>())
      v.animals += a->info && a->isHarvest ? 1 : 0;
    HusbandryManager::Instance()->HarvestAll();
    UIDailyCheckInPanel* checkIn = UIMrg::Instance()->DailyCheckInPanel();
    checkIn->Active();
    Frame();
    DailyReward* day1 = checkIn->dailyRewardList[0];
    v.claims = day1->Status() == CheckInStatus::Today ? 1 : 0;
    day1->CheckIn();
    checkIn->UnActive();
    return v;
  }
};

// The campaign that once gave 18 wheat instead of 9 and 7 day-1 claims instead of 1: the
// growing wheat and the boar stay growing through six switches, and day 1 stays paid.
TEST_F(RegionFormatTest, SixSwitchesBetweenEnUsAndPtBrMakeNothingReadyOrClaimableAgain) {
  fv::Culture::Set("en-US");
  StartMain();
  PlantManager* pm = PlantManager::Instance();
  int planted = 0;
  for (Ground* g : pm->groundList)
    if (g->status == GroundStatus::Free) {
      g->Plant(*pm->FindCrop("Wheat"));
      ++planted;
    }
  ASSERT_GT(planted, 0);
  ASSERT_TRUE(HusbandryManager::Instance()->SpawnAnimal("Boar"));
  Visit first = Play();
  EXPECT_EQ(first.claims, 1);

  Visit during;
  for (int i = 0; i < 6; ++i) {
    fv::Culture::Set(i % 2 == 0 ? "pt-BR" : "en-US");
    fv::Clock::Advance(4);
    const Visit v = Play();
    during.plots += v.plots;
    during.animals += v.animals;
    during.claims += v.claims;
  }
  const int wheatDuring = Wheat();
  // The honest end of the waits: the wheat and then the boar, each paid once.
  fv::Clock::Advance(
      Ground::GrowthSecondsFor(PlantManager::Instance()->FindCrop("Wheat")->harvestTime, 1));
  const Visit ripe = Play();
  fv::Clock::Advance(120);
  const Visit grown = Play();
  std::printf(
      "six en-US <-> pt-BR switches: %d plot and %d animal harvests and %d day-1 claims while "
      "waiting; then %d of %d plots ripe, %d animal grown; %d wheat in all\n",
      during.plots, during.animals, during.claims + first.claims, ripe.plots, planted,
      grown.animals, Wheat());
  EXPECT_EQ(during.plots, 0);
  EXPECT_EQ(during.animals, 0);
  EXPECT_EQ(during.claims, 0) << "day 1 was paid before the first switch";
  EXPECT_EQ(wheatDuring, 0);
  EXPECT_EQ(ripe.plots, planted);
  EXPECT_EQ(grown.animals, 1);
}

}  // namespace
}  // namespace flint::testing
