/*
 * Tests the rules for resources, workers and buildings in a small scene with the managers, one
 * worker and one building. A test puts its starting values into the store and then calls Build,
 * whose first frame lets the components read and, where needed, correct them. Later changes go
 * through GameManager, NPC and Building, and are checked in memory and in the store. A count is
 * stored at once, while its text and the re-evaluation of the buildings follow as simulated time
 * runs. The screen scales are static values and are tested without a scene.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "support/FaultyStore.h"
#include "support/GameFixture.h"
#include "support/QuietAds.h"
#include "support/ScopedModules.h"

using namespace flint;

namespace {

class EconomyTest : public flint::testing::GameFixture {
 protected:
  // Managers and one worker and one building, as the main scene lays them out.
  void Build(const std::string& worker = "Woodcutter", const std::string& building = "FarmHouse") {
    // The object names are not free to choose: the worker's vitality and level and the building's
    // level are stored under keys made from them, such as "Woodcutter", "WoodcutterLevel" and
    // "FarmHouse". Building again replaces the objects behind the three pointers.
    Load([&](fv::Scene& s) {
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<ItemManager>();
      gm = m->AddComponent<GameManager>();
      // Meat is the one resource given a text here, so the tests of the animated counter use it.
      gm->meatText = s.CreateObject("MeatCount")->AddComponent<fv::Text>();
      npc = s.CreateObject(worker)->AddComponent<NPC>();
      gm->npcList.push_back(npc);
      fv::GameObject* b = s.CreateObject(building);
      house = b->AddComponent<Building>();
      house->tip = s.CreateObject("Marker", b->transform());
      gm->buildingList.push_back(house);
    });
    Frame();
  }
  GameManager* gm = nullptr;
  NPC* npc = nullptr;
  Building* house = nullptr;
};

TEST_F(EconomyTest, APriceIsStoredAtOnceAndTheBuildingsJudgeOnceAfterTheBurst) {
  auto owned = std::make_unique<fv::test::FaultyStore>();
  // The store takes ownership in the next step, so the plain pointer is taken first. It serves to
  // read the number of writes.
  fv::test::FaultyStore* disk = owned.get();
  fv::Store::Use(std::move(owned));
  fv::Store::SetInt("Meat", 1000);
  Build();
  EXPECT_EQ(gm->meatText->text(), "1.0K");
  // Noted after Build, so that writes made while starting up do not count towards the two expected
  // below.
  const int writesBefore = disk->writes;
  gm->UseResources("Meat", -300);
  EXPECT_EQ(fv::Store::GetInt("Meat"), 700);
  EXPECT_EQ(gm->meat->count, 700);
  Run(0.5);
  // Halfway through the count-down from 1000 to 700 the text lies strictly between them. Values
  // under 1000 are shown in full, so the text can be read as a number.
  const int midway = std::stoi(gm->meatText->text());
  EXPECT_GT(midway, 700);
  EXPECT_LT(midway, 1000);
  EXPECT_FALSE(gm->IsInvoking("JudgeBuilding")) << "the re-evaluation waits for the count-up";
  Run(0.55);
  EXPECT_EQ(gm->meatText->text(), "700");
  EXPECT_TRUE(gm->IsInvoking("JudgeBuilding"));
  gm->UseResources("Meat", 50);  // joins the pending re-evaluation
  // The second change restarts the wait: 1.1 s after it the buildings have still not been judged,
  // and 2.1 s after it they have. The stock is then 700 + 50 = 750.
  Run(1.1);
  EXPECT_TRUE(gm->IsInvoking("JudgeBuilding"));
  Run(1.0);
  EXPECT_FALSE(gm->IsInvoking("JudgeBuilding"));
  EXPECT_EQ(fv::Store::GetInt("Meat"), 750);
  EXPECT_EQ(disk->writes - writesBefore, 2) << "one write for each change, none when it ends";
}

// The counter counts up in the short form it ends in: "3193" turned into "3.2K" at the end.
TEST_F(EconomyTest, TheCounterCountsInTheShortForm) {
  fv::Store::SetInt("Meat", 3000);
  Build();
  gm->UseResources("Meat", 300);
  // Six samples, up to 0.9 s after the change, fall within the count-up. From 3000 to 3300 each
  // value is above 1000, so the short form with its K must show in all of them.
  for (int i = 0; i < 6; ++i) {
    Run(0.15);
    const std::string shown = gm->meatText->text();
    EXPECT_EQ(shown.back(), 'K') << shown;
  }
  Run(1.0);
  EXPECT_EQ(gm->meatText->text(), "3.3K");
}

// Covers the three ways a name can go: an item of the catalogue, a resource with its own counter,
// and an unknown name, which must not leave a key in the store.
TEST_F(EconomyTest, UseResourcesRoutesByNameAndIgnoresUnknownItems) {
  Build();
  gm->UseResources("WheatSeed", 3);
  gm->UseResources("Wood", 40);
  gm->UseResources("NoSuchThing", 5);
  EXPECT_EQ(fv::Store::GetInt("WheatSeed"), 3);
  EXPECT_EQ(fv::Store::GetInt("Wood"), 40);
  EXPECT_FALSE(fv::Store::HasKey("NoSuchThing"));
}

TEST_F(EconomyTest, WorkerVitalityLevelsAndPrices) {
  Build();
  const NPCData& d = *npc->NPCData;
  // The maximum is the base plus one growth step per level, so a worker at level 1 already has one
  // step added.
  EXPECT_EQ(npc->maxVitality, d.vitality + d.vitalityGrowth);
  EXPECT_EQ(npc->nowVitality, npc->maxVitality) << "a fresh worker is at full vitality";
  // Asks for 5 more than there is, to show that vitality stops at 0. The large gain after it stops
  // at the maximum in the same way.
  npc->VitalityCount(-npc->maxVitality - 5);
  EXPECT_EQ(npc->nowVitality, 0);
  npc->VitalityCount(1000);
  EXPECT_EQ(npc->nowVitality, npc->maxVitality);
  EXPECT_EQ(fv::Store::GetInt("Woodcutter"), npc->maxVitality);

  // One rule for the maximum: the preview, the upgrade and a restart agree.
  const int preview = npc->MaxVitalityAt(npc->level + 1);
  npc->Upgrade();
  EXPECT_EQ(npc->maxVitality, preview);
  EXPECT_EQ(fv::Store::GetInt("WoodcutterLevel"), 2);
  // Changes a copy, so the worker's regular data keeps its own coefficient while the prices below
  // are computed with 1.5.
  NPCData priced = d;
  priced.upgradeCoef = 1.5f;
  npc->NPCData = &priced;
  npc->level = 1;
  EXPECT_EQ(npc->UpgradePrice(), 360);
  npc->level = 9;
  // The price is multiplied by the coefficient for each level. From level 1 to level 9 that is
  // eight times: 360 * 1.5^8 = 9226.4, charged as 9226.
  EXPECT_EQ(npc->UpgradePrice(), 9226);
}

// Mended the same way, levels and counts alike: a warning, and the mended value stored, so the
// store never keeps what the game does not use.
TEST_F(EconomyTest, StoredLevelsAndVitalityOutsideTheirRangeAreClampedWithAWarning) {
  struct Case {
    int workerLevel, vitality, buildingLevel;
    int wantLevel, wantBuilding;
    bool vitalityFull;  // else empty
  };
  // Far above, far below and just below the range. Levels start at 1, so a stored 0 becomes 1,
  // whereas vitality may be 0 and is mended from -1 to that. A wanted building level of -1 stands
  // for the building's own maximum, which is known after Build.
  for (const Case& c : {Case{99, 100000, 99, NPC::kMaxLevel, -1, true},
                        Case{-3, -40, -3, 1, 1, false}, Case{0, -1, 0, 1, 1, false}}) {
    SCOPED_TRACE(c.workerLevel);
    fv::Store::DeleteAll();
    fv::Store::SetInt("WoodcutterLevel", c.workerLevel);
    fv::Store::SetInt("Woodcutter", c.vitality);
    fv::Store::SetInt("FarmHouse", c.buildingLevel);
    // Meat gets the same number as the vitality but has no such maximum: 100000 is kept without a
    // warning, and a negative count becomes 0 with one.
    fv::Store::SetInt("Meat", c.vitality);
    fv::Log::StartCapture();
    Build();
    EXPECT_EQ(npc->level, c.wantLevel);
    EXPECT_EQ(npc->maxVitality, npc->MaxVitalityAt(c.wantLevel));
    EXPECT_EQ(npc->nowVitality, c.vitalityFull ? npc->maxVitality : 0);
    const int top = house->buildingData->maxLevel;
    EXPECT_EQ(house->level, c.wantBuilding < 0 ? top : c.wantBuilding);
    for (const char* key :
         {"stored WoodcutterLevel is", "stored Woodcutter is", "stored FarmHouse is"})
      EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, key)) << key;
    EXPECT_EQ(fv::Store::GetInt("WoodcutterLevel"), npc->level);
    EXPECT_EQ(fv::Store::GetInt("Woodcutter"), npc->nowVitality);
    EXPECT_EQ(fv::Store::GetInt("FarmHouse"), house->level);
    const int meat = std::max(c.vitality, 0);
    EXPECT_EQ(gm->meat->count, meat);
    EXPECT_EQ(fv::Store::GetInt("Meat"), meat);
    EXPECT_EQ(fv::Log::CapturedContains(fv::LogLevel::Warning, "stored Meat is"), c.vitality < 0);
  }
  // A text where a count or a level belongs is no number: the default, stored as a number.
  for (const char* key : {"Meat", "WoodcutterLevel"}) {
    SCOPED_TRACE(key);
    fv::Store::DeleteAll();
    fv::Store::SetString(key, "lots");
    fv::Log::StartCapture();
    Build();
    EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "lots"));
    // Reads the raw value from the backend, because the type it is stored with is what is being
    // tested.
    const std::optional<fv::StoreValue> stored = fv::Store::Backend().Get(key);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(std::holds_alternative<int32_t>(*stored)) << "mended to a number";
  }
}

// Counts that reach the top of what the store holds stay there instead of wrapping round to a
// large negative count; worker vitality and building levels stay in their ranges whatever is
// added to them.
TEST_F(EconomyTest, CountsStopAtTheTopAndLevelsStayInTheirRange) {
  constexpr int kTop = std::numeric_limits<int32_t>::max();
  // Five below the top of a 32-bit integer, so adding 100 would pass it by 95 and wrap round to a
  // negative count in plain arithmetic.
  fv::Store::SetInt("Wood", kTop - 5);
  fv::Store::SetInt("WheatSeed", kTop);
  Build();
  gm->UseResources("Wood", 100);        // through the animated counter
  gm->UseResources("WheatSeed", kTop);  // through the catalogue, as a find does
  EXPECT_EQ(fv::Store::GetInt("Wood"), kTop);
  EXPECT_EQ(fv::Store::GetInt("WheatSeed"), kTop);
  // Lets the count-up and the re-evaluation after it finish, to show that neither changes the
  // stored count afterwards.
  Run(3);
  EXPECT_EQ(fv::Store::GetInt("Wood"), kTop);
  gm->UseResources("Wood", -kTop);
  EXPECT_EQ(fv::Store::GetInt("Wood"), 0);

  npc->VitalityCount(kTop);
  EXPECT_EQ(npc->nowVitality, npc->maxVitality);
  npc->VitalityCount(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(npc->nowVitality, 0);
  NPCData priced = *npc->NPCData;
  // A coefficient this large takes the price beyond what an int holds, and it must stop at the top
  // instead of overflowing. The building's price at level kTop is held in the same way.
  priced.upgradeCoef = 1e6f;
  npc->NPCData = &priced;
  EXPECT_EQ(npc->UpgradePrice(), kTop);

  house->level = house->buildingData->maxLevel;
  house->Upgrade();
  EXPECT_EQ(house->level, house->buildingData->maxLevel);
  EXPECT_EQ(house->NeedResources(ResourcesType::Meat, kTop), kTop);
}

TEST_F(EconomyTest, TheMinuteCycleRecoversLevelPlusFiveCappedAndSavesTheTime) {
  Build();
  // By the rule in the test's name, level 3 recovers 3 + 5 = 8 a minute. Just 4 are spent, so the
  // first cycle fills the worker up and the rest is cut off at the maximum.
  npc->level = 3;
  npc->VitalityCount(-4);
  gm->BeginAction();
  gm->BeginAction();
  Run(60.05);
  EXPECT_EQ(npc->nowVitality, npc->maxVitality);
  EXPECT_TRUE(fv::Store::HasKey("Offline"));
  Run(60);
  EXPECT_EQ(npc->nowVitality, npc->maxVitality);
}

TEST_F(EconomyTest, BuildingPricesAndTheUpgradeMarker) {
  Build();
  const BuildingData& d = *house->buildingData;
  EXPECT_EQ(house->NeedResources(ResourcesType::Meat, 1), d.needMeat + d.growthMeat);
  // The price is the base plus the growth times the level, so level 2 adds the growth twice.
  EXPECT_EQ(house->NeedResources(ResourcesType::Meat, 2), d.needMeat + 2 * d.growthMeat);
  house->JudgeUpgrade();
  EXPECT_FALSE(house->tip->activeSelf());
  gm->meat->SetCount(10000);
  gm->wood->SetCount(10000);
  gm->stone->SetCount(10000);
  house->JudgeUpgrade();
  EXPECT_TRUE(house->tip->activeSelf());
  // The module whose yield the building sets hears of it, with the type and the new level.
  struct Farm : GameModule {
    const char* Name() const override { return "farm"; }
    void OnBuildingUpgraded(ModuleType type, int level) override { heard.push_back({type, level}); }
    std::vector<std::pair<ModuleType, int>> heard;
  } farm;
  {
    // For this block the recorder stands in for the game's modules, so it hears the notice that
    // Upgrade sends. One upgrade from level 1 must give exactly one notice, for Plant at level 2.
    flint::testing::ScopedModules only({&farm});
    house->Upgrade();
  }
  EXPECT_EQ(farm.heard, (std::vector<std::pair<ModuleType, int>>{{ModuleType::Plant, 2}}));
  EXPECT_EQ(fv::Store::GetInt("FarmHouse"), 2);
}

TEST(GameManagerScale, ScreenWideAndInterfaceScales) {
  struct Case {
    int w, h;
    float wide, large, small;
  };
  // The width is scaled to a height of 1920: 1080 * 1920 / 2400 = 864. The large scale is that
  // width over 1080, so 864 gives 0.8 and 1440 gives 1.333. The small scale is the same but stops
  // at 1.
  for (const Case& c : {Case{1080, 2400, 864, 0.8f, 0.8f}, Case{1440, 1920, 1440, 1.3333334f, 1},
                        Case{1080, 1920, 1080, 1, 1}}) {
    GameManager::ComputeScale(c.w, c.h);
    EXPECT_FLOAT_EQ(GameManager::screenWide, c.wide);
    EXPECT_FLOAT_EQ(GameManager::UIScale_L, c.large);
    EXPECT_FLOAT_EQ(GameManager::UIScale_S, c.small);
  }
}

TEST_F(EconomyTest, TheInterstitialFollowsEveryTwentiethHarvestAfterTheTutorial) {
  Build();
  flint::testing::QuietAds& ads = flint::testing::QuietAds::Start();
  GameManager::isCompletedGuide = false;
  // Harvests made during the tutorial must not be counted either. If they were, 25 + 20 would
  // leave a remainder of 5, and not the 0 that requestNum has to show.
  for (int i = 0; i < 25; ++i) gm->AddNum();
  EXPECT_EQ(ads.interstitials(), 0);
  GameManager::isCompletedGuide = true;
  for (int i = 0; i < 20; ++i) gm->AddNum();
  EXPECT_EQ(ads.interstitials(), 1);
  EXPECT_EQ(gm->requestNum, 0);
  // The flag is static and outlives this test's scene, so it is put back for the tests that
  // follow.
  GameManager::isCompletedGuide = false;
}

}  // namespace
