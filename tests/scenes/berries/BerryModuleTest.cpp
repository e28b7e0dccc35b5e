// A new module is its own folder and one line in the registration list. This one (a berry
// bush, in this folder) is listed by the test beside the game's modules, as MODULE(Berries) in
// src/scenes/ModuleList.cpp would list it, and then plays as any other part of the village.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "foundation/ClickManager.h"
#include "foundation/Forecast.h"
#include "foundation/Modules.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "scenes/ModuleList.h"
#include "scenes/berries/BerryBush.h"
#include "support/MainSceneFixture.h"
#include "support/ScopedModules.h"

namespace flint::testing {
namespace {

class BerryModuleTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    std::vector<GameModule*> modules = GameModuleList();
    modules.push_back(&berries::BerryModule());  // the one registration line
    listed.emplace(modules);
    std::vector<std::string> errors;
    berries::BerryModule().LoadContent(errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    fv::Store::SetInt("Meat", 0);
  }
  void Start() {
    StartMain();
    bush = fv::SceneManager::FindObjectOfType<berries::BerryBush>();
    ASSERT_NE(bush, nullptr);
  }
  // The engine's reset runs while the module is still listed, so the module forgets its own.
  void TearDown() override {
    MainSceneFixture::TearDown();
    listed.reset();
    fv::AdSettings::Set(fv::AdSettings{});
  }
  std::optional<ForecastLine> Line(const std::vector<ForecastLine>& lines) {
    for (const ForecastLine& l : lines)
      if (l.topic == "Berries") return l;
    return std::nullopt;
  }

  std::optional<ScopedModules> listed;
  berries::BerryBush* bush = nullptr;
};

TEST_F(BerryModuleTest, TheListedModuleIsBuiltAndAnswersItsTapItsPurposeAndItsKey) {
  Start();
  EXPECT_EQ(bush->transform()->parent()->gameObject()->name(), "Area3") << "its content's area";
  EXPECT_STREQ(Modules::TapOwner("Berries")->Name(), "berries");
  EXPECT_STREQ(Modules::AdOwner(berries::UIBerryPanel::kHaste)->Name(), "berries");
  // Ripe at first: a tap on the bush opens its panel, whose pick pays and stores the next time.
  ClickManager::Dispatch(bush->gameObject());
  auto* panel = fv::SceneManager::FindObjectOfType<berries::UIBerryPanel>();
  ASSERT_NE(panel, nullptr) << "the tap opened the bush's panel";
  Run(0.6);
  panel->Pick();
  EXPECT_EQ(fv::Store::GetInt("Meat"), berries::BerryContent::Get().meatPerPick);
  EXPECT_TRUE(fv::Store::HasKey("BerryTime"));
  EXPECT_FALSE(bush->Ripe());
  // The advertisement's outcome reaches the module that claims its purpose.
  Modules::AdRewarded(berries::UIBerryPanel::kHaste);
  EXPECT_TRUE(bush->Ripe());
}

TEST_F(BerryModuleTest, TheForecastAndTheSummaryCollectItsAnswerAndTheResetReachesIt) {
  Start();
  bush->Pick();
  const fv::DateTime now = fv::Clock::Now();
  const std::optional<ForecastLine> next = Line(Forecast::Upcoming(now));
  ASSERT_TRUE(next);
  EXPECT_NEAR(next->seconds, berries::BerryContent::Get().ripenSeconds, 1);
  EXPECT_TRUE(next->whileClosed);
  const fv::DateTime later = now.AddSeconds(berries::BerryContent::Get().ripenSeconds + 60);
  EXPECT_TRUE(Line(Forecast::BecameReady(now, later))) << "ripe while the player was away";
  EXPECT_FALSE(Line(Forecast::BecameReady(later, later.AddSeconds(60)))) << "old news";
  ASSERT_EQ(berries::BerryBush::picksThisRun, 1);
  Modules::ResetAll();
  EXPECT_EQ(berries::BerryBush::picksThisRun, 0);
}

// A purpose of the module's own travels by its name through the ad service and back to it: with
// advertising off it is paid in the next frame without an advertisement.
TEST_F(BerryModuleTest, ItsOwnAdvertisementPurposeIsPaidByName) {
  fv::AdSettings::Set(*fv::AdSettings::Parse("off", true));
  Start();
  bush->Pick();
  ASSERT_FALSE(bush->Ripe());
  auto* panel = fv::SceneManager::FindObjectOfType<berries::UIBerryPanel>(true);
  ASSERT_NE(panel, nullptr);
  panel->ViewAd();
  Frame();
  Frame();
  EXPECT_TRUE(bush->Ripe());
}

}  // namespace
}  // namespace flint::testing
