// The "Main" scene as the game starts it: every panel and link of a module that is part of the
// build is wired, and the build reports nothing missing.

#include <gtest/gtest.h>

#include "economy/Building.h"
#include "economy/ItemTypes.h"
#include "farming/PlantManager.h"
#include "foundation/ModuleLinks.h"
#include "foundation/Modules.h"
#include "foundation/Sign.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "rewards/TaskManager.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "scenes/ModuleList.h"
#include "scenes/UiKit.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

class MainWiringTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    StartMain();
  }
};

TEST_F(MainWiringTest, EveryPanelSlotOfTheBuildIsSet) {
  UIMrg* m = UIMrg::Instance();
  ASSERT_NE(m, nullptr);
  const std::pair<const char*, const void*> slots[] = {
      {"main", m->MainPanel()},
      {"task", m->TaskPanel()},
      {"get items", m->GetItems()},
      {"building", m->BuildingPanel()},
      {"seed seeker", m->SeedSeekerPanel()},
      {"select seed", m->SelectSeedPanel()},
      {"ground detail", m->GroundDetailPanel()},
      {"worker detail", m->NPCDetail()},
      {"tips", m->TipsPanel()},
      {"sacrifice", m->SacrificePanel()},
      {"check-in", m->DailyCheckInPanel()},
      {"offline", m->OfflinePanel()},
      {"box", m->BoxPanel()},
      {"cooking", m->CookingPanel()},
      {"warehouse", m->WarehousePanel()},
      {"select food", m->SelectFoodPanel()},
      {"statistics", m->StatisticsPanel()},
      {"settings", m->SettingPanel()},
      {"tutorial", m->GuidePanel()},
  };
  for (const auto& [name, panel] : slots) EXPECT_NE(panel, nullptr) << "the " << name << " panel";
}

TEST_F(MainWiringTest, OnlyTheTutorialsMaskTakesTaps) {
  // The guide, its bubble, the pointer and the markers lie over the hole: were any of them to
  // catch a tap, the highlighted control beneath could not be reached.
  fv::GameObject* guide = fv::SceneManager::Find("GuidePanel", true);
  ASSERT_NE(guide, nullptr);
  for (fv::Graphic* g : guide->GetComponentsInChildren<fv::Graphic>(true))
    EXPECT_EQ(g->raycastTarget(), g->gameObject() == guide) << g->gameObject()->name();
}

TEST_F(MainWiringTest, EveryLinkOfALandedModuleIsSet) {
  EXPECT_TRUE(ModuleLinks::openTask) << "the main screen's task button";
  EXPECT_TRUE(ModuleLinks::openSeeker) << "the seeker's sign";
  EXPECT_TRUE(ModuleLinks::openSignIn) << "the main screen's check-in button";
  EXPECT_TRUE(ModuleLinks::openOffline) << "the offline check at start";
  EXPECT_TRUE(ModuleLinks::showLuckyChest) << "the 60-second cycle's chest count";
  EXPECT_TRUE(ModuleLinks::openBoxPanel) << "the falling chest";
  EXPECT_TRUE(ModuleLinks::openWarehouse) << "the main screen's warehouse button";
  EXPECT_TRUE(ModuleLinks::openSelectFood) << "the worker panel's Feed button";
  EXPECT_TRUE(ModuleLinks::closeSelectFood) << "the vitality ad's close of the food choice";
  for (const char* tag : {"Pot", "Home"})
    EXPECT_NE(Modules::TapOwner(tag), nullptr) << "a tap on the world object tagged " << tag;
  for (AdType t : {AdType::Replenish, AdType::OffLine, AdType::BoxReward, AdType::AddVitality})
    EXPECT_TRUE(ModuleLinks::OnAdRewarded(t))
        << "what a watched ad pays, purpose " << static_cast<int>(t);
  EXPECT_TRUE(ModuleLinks::OnBuildingUpgraded(ModuleType::Plant)) << "the farm building's upgrade";
  ASSERT_NE(PlantManager::Instance(), nullptr);
  EXPECT_NE(PlantManager::Instance()->building, nullptr) << "the farm's building";
  ASSERT_NE(TaskManager::Instance(), nullptr);
  EXPECT_NE(TaskManager::Instance()->taskTip, nullptr) << "the task reminder";
}

TEST_F(MainWiringTest, NoTitleRibbonCatchesATap) {
  int ribbons = 0;
  for (fv::Image* image : fv::SceneManager::FindObjectsOfType<fv::Image>(true)) {
    if (image->gameObject()->name() != "TitleRibbon") continue;
    ++ribbons;
    EXPECT_FALSE(image->raycastTarget())
        << image->transform()->parent()->parent()->gameObject()->name();
  }
  EXPECT_GE(ribbons, 7) << "every panel shell has a ribbon";
}

// A part whose partner is missing (here the seeker panel without a seeker in the world) makes the
// whole load fail and names what is missing, instead of leaving a panel that opens on nothing.
TEST_F(MainWiringTest, APartWithoutItsPartnerFailsTheLoad) {
  fv::SceneManager::Register("NoSeeker", [](fv::Scene& scene) {
    MainSceneContext ctx{scene};
    ctx.uiMrg = scene.CreateObject("Managers")->AddComponent<UIMrg>();
    fv::GameObject* canvas = scene.CreateObject<fv::RectTransform>("Canvas");
    canvas->AddComponent<fv::Canvas>();
    ctx.canvas = static_cast<fv::RectTransform*>(canvas->transform());
    ctx.panels = kit::Stretch(ctx.canvas, "Panels");
    for (GameModule* m : GameModuleList())
      if (std::string(m->Name()) == "seeker") m->Build(ctx);
  });
  EXPECT_FALSE(fv::SceneManager::LoadScene("NoSeeker"));
  EXPECT_EQ(
      fv::SceneManager::ActiveScene()->buildFaults(),
      (std::vector<std::string>{"no seed seeker stands in any area for the seeker panel and bag"}));
}

}  // namespace
}  // namespace flint::testing
