/*
 * Drives the game's user interface in headless scenes and checks tips, the building panel, tap
 * routing, camera navigation and the labels of the main scene. One fixture assembles a small scene
 * by hand, the other starts the real main scene. Taps enter through ClickManager::Dispatch or a
 * button's own handler, and Run or Frame then moves time on so that animations can finish before
 * the result is read. GameManager::isCompletedGuide is static and decides whether a building may
 * open, so tests that depend on it set it first, and those that raise it lower it again at the
 * end.
 */
#include <gtest/gtest.h>

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/UIBuildingPanel.h"
#include "farming/SeedSeekerNPC.h"
#include "foundation/ClickManager.h"
#include "foundation/Modules.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "support/MainSceneFixture.h"
#include "support/ScopedModules.h"
#include "support/TutorialSteps.h"
#include "ui/GameCamera.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

using namespace flint;

namespace {

// The pointers stay null until a test calls Build(), and the scene owns what they point to.
// Building is left to the test body, so a test can install its own modules before the scene
// exists.
class ShellTest : public flint::testing::GameFixture {
 protected:
  void Build() {
    Load([&](fv::Scene& s) {
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<ItemManager>();
      mrg = m->AddComponent<UIMrg>();
      m->AddComponent<GameManager>();
      cam = s.CreateObject("Cam")->AddComponent<GameCamera>();
      fv::GameObject* tipsRoot = s.CreateObject<fv::RectTransform>("TipsPanel");
      tips = tipsRoot->AddComponent<UITipsPanel>();
      // A tip is found by its TipType value used as an index into this list, so the order matters
      // and slot 7 must exist: the tests expect LockTip in slot 5 and StaminaFullTip in slot 7.
      for (int i = 0; i < 8; ++i) {
        fv::GameObject* t =
            s.CreateObject<fv::RectTransform>("Tip" + std::to_string(i), tipsRoot->transform());
        // Starts hidden, so an active tip later proves that it was shown.
        t->SetActive(false);
        tips->tipsList.push_back(t);
      }
      mrg->tipsPanel = tips;
      fv::GameObject* panelRoot = s.CreateObject<fv::RectTransform>("BuildingPanel");
      panel = panelRoot->AddComponent<UIBuildingPanel>();
      panel->win = s.CreateObject<fv::RectTransform>("Window", panelRoot->transform())->transform();
      panelRoot->SetActive(false);
      mrg->buildingPanel = panel;
      fv::GameObject* b = s.CreateObject("FarmHouse");
      // Taps are routed by tag; without this one the house would go as unanswered as the untagged
      // rock in the tap test below.
      b->SetTag("Building");
      house = b->AddComponent<Building>();
    });
    Frame();
  }
  UIMrg* mrg = nullptr;
  UITipsPanel* tips = nullptr;
  UIBuildingPanel* panel = nullptr;
  Building* house = nullptr;
  GameCamera* cam = nullptr;
};

TEST_F(ShellTest, TipsRiseFromTheCentreAndVanish) {
  Build();
  UITipsPanel::Show(TipType::StaminaFullTip);
  UITipsPanel::Show(TipType::LockTip);
  fv::GameObject* full = tips->tipsList[7];
  EXPECT_TRUE(full->activeSelf());
  EXPECT_TRUE(tips->tipsList[5]->activeSelf());
  // The tip is caught on its way at 0.25 s; the next run brings the total to 0.55 s, when it must
  // stand at its full rise and be hidden. Hiding doesn't reset its position, which is why the
  // height can still be read.
  Run(0.25);
  EXPECT_GT(full->transform()->localPosition().y, 0.0f);
  Run(0.3);
  EXPECT_NEAR(full->transform()->localPosition().y, UITipsPanel::kRiseUnits, 1e-3f);
  EXPECT_FALSE(full->activeSelf());
  EXPECT_FALSE(tips->tipsList[5]->activeSelf());
}

TEST_F(ShellTest, AScalingPanelRefusesToReopenWhileItsCloseAnimationRuns) {
  Build();
  GameManager::isCompletedGuide = false;
  ClickManager::Dispatch(house->gameObject());
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no building panel while the tutorial runs";
  GameManager::isCompletedGuide = true;
  ClickManager::Dispatch(house->gameObject());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->isOpen) << "open only once the window has grown";
  // Slightly more than the half second the window takes to grow; isOpen turns true only at the end
  // of that.
  Run(0.55);
  EXPECT_TRUE(panel->isOpen);
  EXPECT_NEAR(panel->win->localScale().x, 1.0f, 1e-4f);
  panel->UnActive();
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden at once";
  // Called on the panel directly, without a tap, so the refusal must come from the panel itself
  // and not from the tutorial check.
  panel->Active(house);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "refused within the half second";
  Run(0.55);
  panel->Active(house);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  GameManager::isCompletedGuide = false;
}

TEST_F(ShellTest, DuringTheTutorialOnlyItsUpgradeStepOpensABuildingAndTheUpgradeReportsIt) {
  Build();
  GameManager::isCompletedGuide = false;
  // Two steps in order: the tap is first tried during "Wood", where it must be refused, then
  // during "SelectSeat", where it must open the panel.
  flint::testing::TutorialSteps tutorial({"Wood", "SelectSeat"});
  ClickManager::Dispatch(house->gameObject());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  tutorial.WaitFor("SelectSeat");
  ClickManager::Dispatch(house->gameObject());
  ASSERT_TRUE(panel->gameObject()->activeSelf());
  Run(0.55);
  GameManager* gm = GameManager::Instance();
  gm->meat->SetCount(5000);
  gm->wood->SetCount(5000);
  gm->stone->SetCount(5000);
  // Upgrade() judges by the amounts the panel remembered when last filled, so the new counts have
  // to be read in first.
  panel->UpdateInfo();
  panel->Upgrade();
  EXPECT_EQ(house->level, 2);
  // "SelectSeat" was the last step given, so reporting it leaves the tutorial at its end marker.
  EXPECT_EQ(tutorial.panel->CurrentEvent(), flint::testing::TutorialSteps::kEnd)
      << "the upgrade reported its step";
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel closes at once for the next step";
}

TEST_F(ShellTest, TheUpgradeUsesTheRememberedAmountsAndTipsWhenShort) {
  Build();
  GameManager::isCompletedGuide = true;
  panel->Active(house);
  Run(0.55);
  panel->Upgrade();
  EXPECT_EQ(house->level, 1);
  EXPECT_TRUE(tips->tipsList[static_cast<int>(TipType::UpgradeTip)]->activeSelf());
  GameManager* gm = GameManager::Instance();
  // Changes the managers' counts only; the panel still remembers the shortage, so the next
  // Upgrade() must fail too.
  gm->meat->SetCount(5000);
  gm->wood->SetCount(5000);
  gm->stone->SetCount(5000);
  panel->Upgrade();
  EXPECT_EQ(house->level, 1) << "the counts remembered when the view was filled decide";
  panel->UpdateInfo();
  // Read before upgrading, so that the sum below uses the price of this upgrade.
  const int meatNeed = panel->meatNeed;
  panel->Upgrade();
  EXPECT_EQ(house->level, 2);
  EXPECT_EQ(fv::Store::GetInt("Meat"), 5000 - meatNeed);
  GameManager::isCompletedGuide = false;
}

TEST_F(ShellTest, WorldTapsReachTheModuleThatOwnsTheTag) {
  // The game's own owners: the yard collects wood, the stone storage has a control of its own.
  ASSERT_NE(Modules::TapOwner("Wood"), nullptr);
  EXPECT_STREQ(Modules::TapOwner("Wood")->Name(), "yard");
  EXPECT_EQ(Modules::TapOwner("Stone"), nullptr);
  // Claims "Wood" and "Building" but not "Stone", and notes each tap as tag:name. Only building
  // taps are passed on to the default handling, which is what opens the panel at the end.
  struct Spy : GameModule {
    const char* Name() const override { return "spy"; }
    std::vector<std::string> Taps() const override { return {"Wood", "Building"}; }
    void OnTap(const std::string& tag, fv::GameObject& object) override {
      tapped.push_back(tag + ":" + object.name());
      if (tag == "Building") GameModule::OnTap(tag, object);
    }
    std::vector<std::string> tapped;
  } spy;
  // Declared after the spy and so destroyed before it: the registered pointer never outlives its
  // object.
  flint::testing::ScopedModules only({&spy});
  Build();
  GameManager::isCompletedGuide = true;
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  fv::GameObject* storage = s.CreateObject("WoodStorage");
  storage->SetTag("Wood");
  fv::GameObject* stone = s.CreateObject("StoneStorage");
  stone->SetTag("Stone");
  ClickManager::Dispatch(storage);
  ClickManager::Dispatch(stone);
  // Has no tag, so no module may hear of it.
  ClickManager::Dispatch(s.CreateObject("Rock"));
  ClickManager::Dispatch(house->gameObject());
  // Comparing the whole list also proves the order and that the stone and the rock left no entry.
  EXPECT_EQ(spy.tapped, (std::vector<std::string>{"Wood:WoodStorage", "Building:FarmHouse"}));
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "by default the tapped object answers itself";
  GameManager::isCompletedGuide = false;
}

TEST_F(ShellTest, NavigationMovesTheCameraToTheButtonsArea) {
  Build();
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  UIMainPanel* main = s.CreateObject<fv::RectTransform>("MainPanel")->AddComponent<UIMainPanel>();
  fv::GameObject* bar = s.CreateObject<fv::RectTransform>("NavBar", main->transform());
  for (int i = 0; i < 5; ++i) {
    auto* nav = s.CreateObject<fv::RectTransform>("Nav" + std::to_string(i), bar->transform())
                    ->AddComponent<NavigationBtn>();
    // Links go both ways: the button needs its panel, and its place in navList picks the area it
    // leads to.
    nav->mainPanel = main;
    main->navList.push_back(nav);
  }
  Frame();
  // With nothing tapped yet, the middle of the five buttons is the current one.
  ASSERT_EQ(main->curNavigationBtn, main->navList[2]);
  GameManager::isCompletedGuide = true;
  main->navList[0]->NavigationBtnOnclick();
  Run(0.7);
  EXPECT_NEAR(cam->transform()->position().x, -24.0f, 1e-3f);
  main->navList[4]->NavigationBtnOnclick();
  Run(0.7);
  EXPECT_NEAR(cam->transform()->position().x, 24.0f, 1e-3f);
  // Tapping the button that is already current must leave both selection and camera where they
  // are.
  main->navList[4]->NavigationBtnOnclick();
  Run(0.7);
  EXPECT_EQ(main->curNavigationBtn, main->navList[4]);
  EXPECT_NEAR(cam->transform()->position().x, 24.0f, 1e-3f);
  GameManager::isCompletedGuide = false;
}

}  // namespace

// The main scene as the game builds it.
class MainSceneTest : public flint::testing::MainSceneFixture {
 protected:
  // The main panel can be looked up only once the main scene runs. If the assertion fails here,
  // the test body isn't run, so tests may use the pointer unchecked.
  void SetUp() override {
    MainSceneFixture::SetUp();
    StartMain();
    main = UIMrg::Instance()->MainPanel();
    ASSERT_NE(main, nullptr);
  }
  UIMainPanel* main = nullptr;
};

TEST_F(MainSceneTest, NavigationIconsRestWhereTheSelectionAnimationLeavesThem) {
  // Heights taken before any tap, as the scene placed them; the round trip is measured against
  // these.
  std::vector<float> rest;
  for (NavigationBtn* nav : main->navList)
    rest.push_back(nav->icon->transform()->localPosition().y);
  ASSERT_EQ(rest.size(), 5u);
  EXPECT_FLOAT_EQ(rest[2], NavigationBtn::kSelectedIconY);
  EXPECT_FLOAT_EQ(rest[0], NavigationBtn::kUnselectedIconY);
  // Away and back: every icon ends exactly where the scene first put it.
  main->navList[4]->NavigationBtnOnclick();
  Run(0.8);
  main->navList[2]->NavigationBtnOnclick();
  Run(0.8);
  for (size_t i = 0; i < rest.size(); ++i)
    EXPECT_NEAR(main->navList[i]->icon->transform()->localPosition().y, rest[i], 1e-3f) << i;
}

TEST_F(MainSceneTest, AWorkerStandingOnAPlotTakesTheTapNotThePlot) {
  fv::GameObject* planter = fv::SceneManager::ActiveScene()->Find("World/Area2/Planter");
  fv::GameObject* plot = fv::SceneManager::ActiveScene()->Find("World/Area2/Farm/Ground3");
  ASSERT_NE(planter, nullptr);
  ASSERT_NE(plot, nullptr);
  // Puts both on the same spot, so the tap point lies on worker and plot alike. No frame runs
  // before the lookup, which must already see the new position.
  planter->transform()->SetPosition(plot->transform()->position());
  fv::Collider2D* hit = ClickManager::TopmostAt(plot->transform()->position().xy());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), planter);
}

TEST_F(MainSceneTest, TheSeekersPlateLeavesWithHimAndComesBackWithHim) {
  fv::Scene& s = *fv::SceneManager::ActiveScene();
  auto* seeker = s.Find("World/Area3/SeekerVitality")->GetComponent<SeedSeekerNPC>();
  fv::GameObject* plate = s.Find("Canvas/WorldLabels/SeekerVitalityInfo");
  ASSERT_NE(seeker, nullptr);
  ASSERT_NE(plate, nullptr);
  // Seeking costs vitality; this makes sure he has enough to leave at all.
  ASSERT_GE(seeker->nowVitality, seeker->needVitality);
  seeker->BeginSeeking(MapType::Plain);
  Frame();
  EXPECT_EQ(plate->transform()->localScale().x, 0.0f) << "no name floating over an empty spot";
  // Stands in for his return. The negative x mirrors him, yet the plate must come back at exactly
  // 1, neither mirrored nor shrunk to 0.8.
  seeker->transform()->SetLocalScale({-0.8f, 0.8f, 0.8f});
  Frame();
  EXPECT_EQ(plate->transform()->localScale().x, 1.0f);
}
