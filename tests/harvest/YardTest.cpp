/*
 * Runs a wood producer and a stone producer through simulated time and checks what they store,
 * spend, show and credit. Each test writes its starting amounts to the store and adjusts worker
 * figures first, then calls Build, because the producers take those values while the scene loads.
 * Run then moves the clock across a known number of cycles, and the test reads the producer, its
 * worker, the manager's counts and the store. Both producers share one cap,
 * HarvestManager::maxStorage, which follows the harvest house, while each keeps its own period and
 * yield.
 */
#include <gtest/gtest.h>

#include "altar/Bless.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/ClickManager.h"
#include "foundation/PoolManager.h"
#include "harvest/HarvestManager.h"
#include "harvest/Lumbering.h"
#include "harvest/Mining.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

// The yard with its harvest house, both workers and both storages, over the economy core.
// The workers' figures are fixed here: y = 8 for the woodcutter and 7 for the miner at level 1.
class YardTest : public flint::testing::GameFixture {
 protected:
  // The house and worker figures are members of the fixture, and the building and NPCs only point
  // to them. At level 1 the yield is harvestSpeed + speedGrowth, so 6 + 2 = 8 for wood and 5 + 2 =
  // 7 for stone. A growthCount of 50 gives a cap of 50 at level 1 and 100 at level 2.
  void SetUp() override {
    GameFixture::SetUp();
    fv::Store::SetInt("Guide", 1);
    house.type = ModuleType::Harvest;
    house.attrib = 0;
    house.growthCount = 50;
    cutter.harvestSpeed = 6;
    cutter.speedGrowth = 2;
    cutter.vitalityGrowth = 10;
    miner.harvestSpeed = 5;
    miner.speedGrowth = 2;
    miner.vitalityGrowth = 10;
  }
  void TearDown() override {
    // The flag is static and outlives the scene, so it is put back for whichever test runs next.
    GameManager::isCompletedGuide = false;
    GameFixture::TearDown();
  }

  // The order inside the lambda matters: Worker registers with gm, and Producer needs both its
  // worker and icon. With withIconPool false, the producers get a different template from the one
  // the economy core supplies, which leads to the path that credits without flying icons.
  void Build(bool withIconPool = true) {
    Load([&, withIconPool](fv::Scene& s) {
      const EconomyCore core = BuildEconomyCore(s, 6);
      gm = core.gm;
      icon = withIconPool ? core.icon : FlyingIcon("icons/wood.svg");
      bless = s.CreateObject("Bless")->AddComponent<Bless>();
      yardHouse = s.CreateObject("YardHouse")->AddComponent<Building>();
      yardHouse->buildingData = &house;
      gm->buildingList.push_back(yardHouse);
      woodcutter = Worker(s, "Woodcutter", cutter, "anim/woodcutter.json");
      minerNpc = Worker(s, "Miner", miner, "anim/miner.json");
      fv::GameObject* yard = s.CreateObject("Yard");
      hm = yard->AddComponent<HarvestManager>();
      hm->harvestHouse = yardHouse;
      hm->lumbering = Producer<Lumbering>(s, "Lumbering", woodcutter);
      hm->mining = Producer<Mining>(s, "Mining", minerNpc);
    });
    // Tests read texts, looks and poses as soon as Build returns, so one frame is run after the
    // load.
    Frame();
  }
  NPC* Worker(fv::Scene& s, const std::string& name, const NPCData& data, const char* anim) {
    fv::GameObject* go = s.CreateObject(name);
    go->AddComponent<fv::SpriteRenderer>();
    go->AddComponent<fv::Animator>()->LoadController(anim);
    auto* npc = go->AddComponent<NPC>();
    // The NPC keeps the address of a fixture member, so a test that wants other figures changes
    // cutter or miner before Build.
    npc->NPCData = &data;
    gm->npcList.push_back(npc);
    return npc;
  }
  template <class P>
  P* Producer(fv::Scene& s, const std::string& name, NPC* npc) {
    auto* p = s.CreateObject(name)->AddComponent<P>();
    p->npc = npc;
    p->ani = npc->gameObject()->GetComponent<fv::Animator>();
    p->storage = s.CreateObject(name + "Storage")->transform();
    // The template keyword is required because p has a dependent type; without it the < would be
    // parsed as a comparison.
    p->storageRenderer = p->storage->gameObject()->template AddComponent<fv::SpriteRenderer>();
    // The order is the meaning: empty at 0, partly filled in between (45 of 50, for example), and
    // full at the cap.
    p->fillLooks = {"scenery/wood_storage_empty.svg", "scenery/wood_storage_some.svg",
                    "scenery/wood_storage.svg"};
    p->storageText = s.CreateObject(name + "Text")->AddComponent<fv::Text>();
    p->tip = s.CreateObject(name + "Tip");
    // The tip starts hidden, so a test that finds it active knows the producer turned it on.
    p->tip->SetActive(false);
    p->itemTemplate = icon;
    return p;
  }
  Lumbering* wood() const { return hm->lumbering; }
  Mining* stone() const { return hm->mining; }
  static std::string Look(const Lumbering* p) { return p->storageRenderer->sprite()->path(); }
  // Reads the animator parameter and not the current state, so the answer does not depend on
  // whether a transition has run yet.
  static bool Idle(const NPC* npc) {
    return npc->gameObject()->GetComponent<fv::Animator>()->GetBool("isIdle");
  }

  BuildingData house;
  NPCData cutter, miner;
  GameManager* gm = nullptr;
  const fv::Template* icon = nullptr;
  Bless* bless = nullptr;
  Building* yardHouse = nullptr;
  NPC* woodcutter = nullptr;
  NPC* minerNpc = nullptr;
  HarvestManager* hm = nullptr;
};

// Starting at 45 with a yield of 8, the sum would be 53, so the cycle is cut to the cap of 50.
// That shortened cycle still costs the full 2 vitality, and the next one, with no room left, costs
// none.
TEST_F(YardTest, ACycleFillsUpToTheCapSpendsVitalityOnlyWhileThereIsRoomAndIdlesWhenFull) {
  fv::Store::SetInt("WoodStorage", 45);
  Build();
  EXPECT_EQ(HarvestManager::maxStorage, 50);
  EXPECT_EQ(wood()->storageText->text(), "(45/50)");
  EXPECT_EQ(Look(wood()), "scenery/wood_storage_some.svg");
  EXPECT_TRUE(wood()->tip->activeSelf()) << "what waited through the restart is new to the player";
  EXPECT_FALSE(Idle(woodcutter));
  const int vitality = woodcutter->nowVitality;

  // The woodcutter's period is 8 seconds, the same number as his level 1 yield. Stopping 0.1 s
  // short and then running 0.2 s brackets the moment of the first cycle.
  Run(8.0 - 0.1);
  EXPECT_EQ(wood()->nowStorage, 45) << "the first cycle comes one period after start-up";
  Run(0.2);
  EXPECT_EQ(wood()->nowStorage, 50);
  EXPECT_EQ(fv::Store::GetInt("WoodStorage"), 50);
  EXPECT_EQ(wood()->storageText->text(), "(50/50)");
  EXPECT_EQ(Look(wood()), "scenery/wood_storage.svg");
  EXPECT_EQ(woodcutter->nowVitality, vitality - 2);
  EXPECT_TRUE(Idle(woodcutter));

  Run(8.0);
  EXPECT_EQ(wood()->nowStorage, 50);
  EXPECT_EQ(woodcutter->nowVitality, vitality - 2) << "a full storage costs nothing";
}

TEST_F(YardTest, TheBearAddsHalfTheYieldAndOtherBlessingsNothing) {
  Build();
  Run(0.5);  // between cycles, so each case below spans exactly one
  struct Case {
    std::optional<BlessType> blessing;
    int perCycle;
  };
  // The miner's y is 7: the bear adds 7 / 2 = 3.
  for (const Case& c :
       {Case{std::nullopt, 7}, Case{BlessType::Fox, 7}, Case{BlessType::Bear, 10}}) {
    SCOPED_TRACE(c.perCycle);
    bless->nowBlessType = c.blessing;
    // The storage carries over between cases, so the growth is measured and not the total. The
    // three cycles reach 7, 14 and 24, well below the cap of 50, so clamping cannot hide a wrong
    // yield.
    const int before = stone()->nowStorage;
    Run(7.0);
    EXPECT_EQ(stone()->nowStorage - before, c.perCycle);
  }
}

TEST_F(YardTest, AnExhaustedWorkerKeepsFillingInAnIdlePose) {
  Build();
  // The loss is far larger than any vitality he has, and the count stops at 0 instead of going
  // negative. The yield then stays at 8 per cycle, giving 8 and 16.
  woodcutter->VitalityCount(-1000);
  Run(8.05);
  EXPECT_EQ(wood()->nowStorage, 8);
  EXPECT_EQ(woodcutter->nowVitality, 0);
  EXPECT_TRUE(Idle(woodcutter));
  Run(8.0);
  EXPECT_EQ(wood()->nowStorage, 16);
}

TEST_F(YardTest, ALevelUpChangesTheYieldAtOnceButNotThePeriod) {
  Build();
  // The upgrade comes before the first cycle. If the period followed the new yield it would become
  // 10 s and nothing would be stored at 8.05 s; instead two cycles of 10 land by 16.05 s.
  woodcutter->Upgrade();
  Run(8.05);
  EXPECT_EQ(wood()->nowStorage, 10) << "level 2 yields 6 + 2 × 2 on the period of level 1";
  Run(8.0);
  EXPECT_EQ(wood()->nowStorage, 20);
}

TEST_F(YardTest, AWorkerWithoutYieldStillWorksOnASecondAndNeverTakesFromTheStorage) {
  // -5 + 2 = -3. A negative figure must neither become the period nor be added to the 4 already
  // stored: the period is held at one second and the stored amount stays put, while the cycle
  // still costs 2 vitality.
  cutter.harvestSpeed = -5;  // y = -3 at level 1
  fv::Store::SetInt("WoodStorage", 4);
  Build();
  Run(1.05);
  EXPECT_EQ(woodcutter->nowVitality, woodcutter->maxVitality - 2)
      << "the cycle ran once a second instead of spinning with period 0";
  EXPECT_EQ(wood()->nowStorage, 4);
}

TEST_F(YardTest, AHarvestHouseUpgradeRaisesBothCapsAndPutsAFullYardBackToWork) {
  // Both storages start at the level 1 cap, so both workers idle until the house makes room.
  fv::Store::SetInt("WoodStorage", 50);
  fv::Store::SetInt("StoneStorage", 50);
  Build();
  ASSERT_TRUE(Idle(woodcutter));
  ASSERT_TRUE(Idle(minerNpc));
  yardHouse->Upgrade();
  EXPECT_EQ(HarvestManager::maxStorage, 100);
  EXPECT_EQ(wood()->storageText->text(), "(50/100)");
  EXPECT_EQ(stone()->storageText->text(), "(50/100)");
  EXPECT_FALSE(Idle(woodcutter));
  EXPECT_FALSE(Idle(minerNpc));
  // One cycle adds 8 to the 50 kept through the upgrade, which the old cap would have refused.
  Run(8.05);
  EXPECT_EQ(wood()->nowStorage, 58);
}

TEST_F(YardTest, StoredAmountsOutsideTheCapAreClampedWithAWarning) {
  struct Case {
    int stored, expected;
  };
  for (const Case& c : {Case{-5, 0}, Case{80, 50}, Case{30, 30}}) {
    SCOPED_TRACE(c.stored);
    fv::Store::SetInt("StoneStorage", c.stored);
    // Capture starts before Build because the warning is logged during the load. It starts again
    // for each case, since the case with 30 expects no warning after two cases that did log one.
    fv::Log::StartCapture();
    Build();
    EXPECT_EQ(stone()->nowStorage, c.expected);
    // The corrected amount is written back as well, so the store and the producer agree from the
    // start.
    EXPECT_EQ(fv::Store::GetInt("StoneStorage"), c.expected);
    EXPECT_EQ(fv::Log::CapturedContains(fv::LogLevel::Warning, "StoneStorage"),
              c.stored != c.expected);
  }
}

TEST_F(YardTest, ATapFliesTheStorageHomeAndTheLandingCreditsWhatIsStoredThen) {
  fv::Store::SetInt("WoodStorage", 12);
  Build();
  const int wood0 = gm->wood->count;
  // The tag decides whether a tap counts: the same object is ignored here and accepted once it is
  // tagged.
  ClickManager::Dispatch(wood()->storage->gameObject());  // no tag: nothing
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 0);
  wood()->storage->gameObject()->SetTag("Wood");
  ClickManager::Dispatch(wood()->storage->gameObject());
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 1);
  EXPECT_EQ(gm->requestNum, 1);
  EXPECT_FALSE(wood()->tip->activeSelf());
  EXPECT_EQ(gm->wood->count, wood0) << "nothing is credited before the icons land";
  // The credit is read when the icons land, not when the tap is made: 12 + 3 = 15. The 1.5 s that
  // follow are shorter than the 8 s period, so no real cycle disturbs the sum.
  wood()->nowStorage += 3;  // a cycle while the icons fly
  Run(1.5);
  EXPECT_EQ(gm->wood->count, wood0 + 15);
  EXPECT_EQ(wood()->nowStorage, 0);
  EXPECT_EQ(fv::Store::GetInt("WoodStorage"), 0);
  EXPECT_EQ(wood()->storageText->text(), "(0/50)");
  EXPECT_EQ(Look(wood()), "scenery/wood_storage_empty.svg");

  // The earlier click is cleared from the history so that a count of 0 can prove the second tap
  // was silent.
  fv::Audio::ClearHistory();
  ClickManager::Dispatch(wood()->storage->gameObject());
  EXPECT_EQ(fv::Audio::CountPlayed("ClickObj"), 0) << "an empty storage does nothing";
  EXPECT_EQ(gm->requestNum, 1);
}

TEST_F(YardTest, WithoutAnIconPoolTheStorageIsCreditedAtOnce) {
  fv::Store::SetInt("StoneStorage", 9);
  Build(false);
  const int stone0 = gm->stone->count;
  // Called directly, without the click dispatch. No time passes before the checks, so the credit
  // and the emptied store must both come from this one call.
  stone()->Selected();
  EXPECT_EQ(gm->stone->count, stone0 + 9);
  EXPECT_EQ(fv::Store::GetInt("StoneStorage"), 0);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Error, "no pool"));
}

}  // namespace
