/*
 * Drives the seeker's expeditions through its map panel in a small hand-wired scene, then checks
 * vitality, finds and countdown both on the objects and in fv::Store. Tests that need stored
 * values write them before Build(), which loads the scene and runs one frame. Send() then picks a
 * map and waits out the walk, and RunCycles() steps enough frames for whole cycles. Finds gather
 * as JSON under Dictionary::GetSeeds until the panel opens with the seeker at home, which turns
 * them into per-seed counts and clears the key.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "farming/SeedSeekerNPC.h"
#include "farming/SeekerContent.h"
#include "farming/UISeedSeekerPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/Store.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/GetNewItem.h"
#include "rewards/UIGetItemsPanel.h"
#include "support/GameFixture.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

using namespace flint;

namespace {

// The seeker, its map panel (closed), the reward display and the tips, as the main scene
// wires them; `data` replaces the authored worker figures when given.
class SeedSeekerTest : public flint::testing::GameFixture {
 protected:
  // A failed content load ends this method at the assertion, with the first error printed. Some
  // tests call TearDown() and SetUp() again in mid-test to start over with a new scene.
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(SeekerContent::Load(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
  }
  // `data` is handed over as a pointer, so the caller's figures must stay alive for as long as the
  // test runs frames.
  void Build(const NPCData* data = nullptr) {
    Load([&](fv::Scene& s) {
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<ItemManager>();
      UIMrg* mrg = m->AddComponent<UIMrg>();
      m->AddComponent<GameManager>();
      fv::GameObject* canvas = s.CreateObject<fv::RectTransform>("Canvas");

      fv::GameObject* go = s.CreateObject("SeekerVitality");
      go->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
      seeker = go->AddComponent<SeedSeekerNPC>();
      if (data) seeker->NPCData = data;
      // The bag starts hidden, so a bag seen later was shown by the seeker itself.
      seeker->seedBag = s.CreateObject("SeedBag");
      seeker->seedBag->SetActive(false);

      fv::GameObject* p = s.CreateObject<fv::RectTransform>("SeedSeekerPanel", canvas->transform());
      panel = p->AddComponent<UISeedSeekerPanel>();
      panel->seedSeeker = seeker;
      // Panel and seeker point at each other: the panel sends and recalls the seeker, and both
      // links are set before the first frame runs.
      seeker->panel = panel;
      panel->location = s.CreateObject<fv::RectTransform>("Marker", p->transform())->transform();
      s.CreateObject<fv::RectTransform>("Search", panel->location)->SetActive(false);
      for (int i = 0; i < kMapCount; ++i) {
        fv::Transform* spot =
            s.CreateObject<fv::RectTransform>("Spot", p->transform())->transform();
        // The index here is the map number given to SelectMap(), and each spot has its own x: map
        // 2 lies at 100 * 2 = 200.
        spot->SetLocalPosition({100.0f * static_cast<float>(i), -200, 0});
        panel->mapList.push_back(spot);
      }
      panel->vitalityText =
          s.CreateObject<fv::RectTransform>("Vitality", p->transform())->AddComponent<fv::Text>();
      panel->timeText =
          s.CreateObject<fv::RectTransform>("Time", p->transform())->AddComponent<fv::Text>();
      panel->slider =
          s.CreateObject<fv::RectTransform>("Progress", p->transform())->AddComponent<fv::Slider>();
      panel->selectTip = s.CreateObject<fv::RectTransform>("SelectTip", p->transform());
      panel->controlBtns = s.CreateObject<fv::RectTransform>("ControlBtns", p->transform());
      // The panel is closed only once its parts are wired. Expeditions must go on without it, as
      // the first test shows.
      p->SetActive(false);
      mrg->seedSeekerPanel = panel;

      fv::GameObject* g = s.CreateObject<fv::RectTransform>("GetItemsPanel", canvas->transform());
      rewards = g->AddComponent<UIGetItemsPanel>();
      rewards->win = s.CreateObject<fv::RectTransform>("Window", g->transform())->transform();
      for (int i = 0; i < 9; ++i) {
        fv::GameObject* b = s.CreateObject<fv::RectTransform>("Badge", rewards->win);
        auto* badge = b->AddComponent<GetNewItem>();
        badge->countText =
            s.CreateObject<fv::RectTransform>("Count", b->transform())->AddComponent<fv::Text>();
        b->SetActive(false);
        rewards->getItemList.push_back(badge);
      }
      g->SetActive(false);
      mrg->getItemsPanel = rewards;

      fv::GameObject* t = s.CreateObject<fv::RectTransform>("Tips", canvas->transform());
      auto* tips = t->AddComponent<UITipsPanel>();
      // Tips are looked up by the number of their TipType, so this list must be longer than the
      // highest value a test asks for.
      for (int i = 0; i < 8; ++i) {
        fv::GameObject* tip = s.CreateObject<fv::RectTransform>("Tip", t->transform());
        tip->SetActive(false);
        tips->tipsList.push_back(tip);
      }
      mrg->tipsPanel = tips;
    });
    Frame();
  }
  bool TipShown(TipType tip) const {
    return UIMrg::Instance()->TipsPanel()->tipsList[static_cast<size_t>(tip)]->activeSelf();
  }
  // Reads the store and not seeker->getSeeds, so it checks what a restart would find. An empty
  // list is the fallback.
  std::vector<GetItem> StoredFinds() const {
    return fv::JsonUtil::FromJson<std::vector<GetItem>>(fv::Store::GetString(Dictionary::GetSeeds),
                                                        {});
  }
  // Adds up the counts because finds of one kind share an entry: six finds may fill only one or
  // two entries.
  static int Total(const std::vector<GetItem>& finds) {
    return std::accumulate(finds.begin(), finds.end(), 0,
                           [](int n, const GetItem& g) { return n + g.getCount; });
  }
  // Sends the seeker out as the map button does, marker walk included.
  void Send(int map) {
    // The seeker sets out only when the marker arrives, so isSeeking is not expected before the
    // walk time has passed. The extra 0.05 s covers the last frames.
    panel->SelectMap(map);
    Run(UISeedSeekerPanel::kWalkSeconds + 0.05);
  }
  // Each second of the cycle takes a little over a second of frames (the counter must pass 1).
  static void RunCycles(double cycles, float cycleSeconds) {
    // Allows 61 frames of 1/60 s for each counted second. A 28 s cycle runs for 28 * 61 / 60 +
    // 0.05, about 28.52 s; a plain 28 s would stop short of the find.
    Run(cycles * cycleSeconds * (61.0 / 60.0) + 0.05);
  }

  // Build() sets these to objects of the loaded scene. After TearDown() they must not be used
  // until Build() has run again.
  SeedSeekerNPC* seeker = nullptr;
  UISeedSeekerPanel* panel = nullptr;
  UIGetItemsPanel* rewards = nullptr;
};

TEST_F(SeedSeekerTest, AnExpeditionPaysWhileItCanAndReturnsWithoutAnUnpaidFind) {
  fv::Store::SetInt(Dictionary::SeekerVitality, 25);
  Build();
  const float cycle = seeker->CycleLength();
  EXPECT_FLOAT_EQ(cycle, 28.0f) << "30 s less 2 s for level 1";
  Send(0);
  ASSERT_TRUE(seeker->isSeeking);
  EXPECT_EQ(seeker->transform()->localScale().x, 0.0f) << "away from the village";
  EXPECT_EQ(fv::Store::GetInt(Dictionary::MapLocation, -1), 0);

  // A cycle is paid for when it ends, at 10 vitality: 25 falls to 15, then to 5, with one find
  // each time.
  RunCycles(1, cycle);
  EXPECT_EQ(fv::Store::GetInt(Dictionary::SeekerVitality), 15);
  RunCycles(1, cycle);
  EXPECT_EQ(fv::Store::GetInt(Dictionary::SeekerVitality), 5);
  EXPECT_TRUE(seeker->isSeeking);
  // The third cycle still runs its full time, but 5 is less than 10, so the seeker comes home with
  // no find and the 5 stays.
  RunCycles(1, cycle);
  EXPECT_FALSE(seeker->isSeeking) << "5 left cannot pay a third cycle";
  EXPECT_EQ(fv::Store::GetInt(Dictionary::SeekerVitality), 5);
  EXPECT_EQ(Total(StoredFinds()), 2);
  EXPECT_EQ(seeker->transform()->localScale().y, SeedSeekerNPC::kHomeScale);

  // Found while the panel was closed: they wait, bag shown, until the panel opens at home.
  EXPECT_TRUE(seeker->seedBag->activeSelf());
  EXPECT_FALSE(rewards->gameObject()->activeSelf());
  panel->Active();
  // Opening the panel pays out and removes the key together; finds left in the store could be paid
  // a second time.
  EXPECT_FALSE(fv::Store::HasKey(Dictionary::GetSeeds));
  EXPECT_FALSE(seeker->seedBag->activeSelf());
  EXPECT_TRUE(rewards->gameObject()->activeSelf());
  // Which seeds turn up is not fixed, so the four kinds are summed. A sum of 2 for two finds also
  // proves that no other kind was given.
  int credited = 0;
  for (const char* seed : {"WheatSeed", "CornSeed", "PotatoSeed", "RiceSeed"})
    credited += fv::Store::GetInt(seed);
  EXPECT_EQ(credited, 2) << "the plain finds only its four kinds";
}

// 10 less 10 leaves 0, and the seeker returns in the same cycle. A remainder of 5, as in the test
// above, keeps it out for one more.
TEST_F(SeedSeekerTest, ExactlyTheCostPaysOneCycleAndComesHomeAtOnce) {
  fv::Store::SetInt(Dictionary::SeekerVitality, 10);
  Build();
  Send(0);
  RunCycles(1, seeker->CycleLength());
  EXPECT_FALSE(seeker->isSeeking);
  EXPECT_EQ(seeker->nowVitality, 0);
  EXPECT_EQ(Total(StoredFinds()), 1);
}

TEST_F(SeedSeekerTest, MountainFindsGatherOneEntryPerSeedKind) {
  // Level 6 opens map 2 and shortens the cycle: 30 - 6 * 2 = 18 s.
  fv::Store::SetInt("SeekerVitalityLevel", 6);
  Build();
  const float cycle = seeker->CycleLength();
  EXPECT_FLOAT_EQ(cycle, 18.0f);
  Send(2);
  RunCycles(6, cycle);
  const std::vector<GetItem> finds = StoredFinds();
  EXPECT_EQ(Total(finds), 6);
  // Two is the upper bound, since all six finds may be of one kind.
  EXPECT_LE(finds.size(), 2u);
  for (const GetItem& g : finds)
    EXPECT_TRUE(g.itemName == "OnionSeed" || g.itemName == "PumpkinSeed") << g.itemName;
  EXPECT_TRUE(seeker->isSeeking);
}

// `tip` is compared only in rows where `sent` is false.
TEST_F(SeedSeekerTest, MapsOpenByLevelAndVitality) {
  struct Case {
    int level;
    int map;
    bool sent;
    TipType tip;
  };
  const Case cases[] = {
      {2, 0, true, TipType::MeatTip},   {2, 1, false, TipType::LevelTip},
      {2, 2, false, TipType::LevelTip}, {6, 1, true, TipType::MeatTip},
      {6, 2, true, TipType::MeatTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " map " + std::to_string(c.map));
    // Each row starts from a new fixture so that no level or expedition carries over. The calls
    // stay paired, because the framework's own TearDown() closes the last SetUp().
    TearDown();
    SetUp();
    fv::Store::SetInt("SeekerVitalityLevel", c.level);
    Build();
    panel->SelectMap(c.map);
    if (!c.sent) {
      EXPECT_TRUE(TipShown(c.tip));
    }
    // Refused rows wait out the walk too, so that a late departure would be noticed.
    Run(UISeedSeekerPanel::kWalkSeconds + 0.05);
    EXPECT_EQ(seeker->isSeeking, c.sent);
  }

  TearDown();
  SetUp();
  // One below the cost of 10, the nearest value that must be refused.
  fv::Store::SetInt(Dictionary::SeekerVitality, 9);
  Build();
  panel->SelectMap(0);
  EXPECT_TRUE(TipShown(TipType::StaminaTip));
  Run(UISeedSeekerPanel::kWalkSeconds + 0.05);
  EXPECT_FALSE(seeker->isSeeking) << "9 cannot pay a cycle of 10";
}

TEST_F(SeedSeekerTest, ARecallKeepsTheCountdownForTheNextExpedition) {
  // Changes a copy, so the authored figures stay as they are for other tests. With no growth, the
  // cycle is 60 s at any level.
  NPCData slow = *EconomyContent::Get().Worker("SeekerVitality");
  slow.harvestInterval = 60;
  slow.intervalGrowth = 0;
  Build(&slow);
  panel->Active();
  // The loop below watches the countdown itself, so the recall comes just as it reaches 37. It
  // ends only if the expedition has really started.
  Send(0);
  while (seeker->harvestInterval > 37) Frame();
  panel->GetAndBack();
  EXPECT_FALSE(seeker->isSeeking);
  EXPECT_EQ(panel->timeText->text(), "0m 00s");
  // A clock that kept running would be near 32 after these five seconds.
  Run(5);
  EXPECT_FLOAT_EQ(seeker->harvestInterval, 37.0f) << "the clock stands still at home";
  // The countdown resumes after the walk, and the 0.05 s left over is too short to take a second
  // off 37.
  Send(0);
  EXPECT_FLOAT_EQ(seeker->harvestInterval, 37.0f);
  EXPECT_EQ(panel->timeText->text(), "0m 37s");
}

TEST_F(SeedSeekerTest, StoredFindsComeBackAfterARestartAndUnreadableOnesAreLoggedAndDropped) {
  fv::Store::SetString(Dictionary::GetSeeds, R"([{"itemName":"CornSeed","getCount":2}])");
  Build();
  EXPECT_FALSE(seeker->isSeeking);
  ASSERT_EQ(seeker->getSeeds.size(), 1u);
  EXPECT_EQ(seeker->getSeeds[0], GetItem("CornSeed", 2));
  EXPECT_TRUE(seeker->seedBag->activeSelf());
  // Only the finds were stored, so the countdown begins with a full cycle.
  EXPECT_FLOAT_EQ(seeker->harvestInterval, seeker->CycleLength());

  TearDown();
  SetUp();
  // JSON cut off in the middle. The warning must quote the raw text, so the log still shows what
  // was dropped.
  fv::Store::SetString(Dictionary::GetSeeds, "[{\"itemName\":\"CornSeed\",");
  Build();
  EXPECT_TRUE(seeker->getSeeds.empty());
  EXPECT_FALSE(seeker->seedBag->activeSelf());
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "[{\"itemName\":\"CornSeed\","));
}

TEST_F(SeedSeekerTest, StoredFindsOfNoSeedsAreSkippedAndNeverDrainTheStock) {
  // Counts below 1 are dropped one by one and the good entry is kept. Paying out -50 would take 50
  // seeds from the player's stock.
  fv::Store::SetString(
      Dictionary::GetSeeds,
      R"([{"itemName":"CornSeed","getCount":-50},{"itemName":"WheatSeed","getCount":0},)"
      R"({"itemName":"RiceSeed","getCount":3}])");
  Build();
  ASSERT_EQ(seeker->getSeeds.size(), 1u);
  EXPECT_EQ(seeker->getSeeds[0], GetItem("RiceSeed", 3));
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "CornSeed x-50"));

  TearDown();
  SetUp();
  // With its only entry dropped the list is empty, so the bag must stay hidden although the key
  // held text.
  fv::Store::SetString(Dictionary::GetSeeds, R"([{"itemName":"CornSeed","getCount":-50}])");
  Build();
  EXPECT_TRUE(seeker->getSeeds.empty());
  EXPECT_FALSE(seeker->seedBag->activeSelf()) << "no bag to collect";
}

}  // namespace
