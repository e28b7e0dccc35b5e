/*
 * Drives a small farm scene through its public calls and the simulated clock, then checks the
 * plots, the player's store and the UI objects. The base fixture loads the farm content, builds
 * the scene and wires plots by hand; two derived fixtures add the planter and the two plot panels.
 * Plots take their state from the store at start-up, so a test writes records and building levels
 * first, calls Build next, and only then plants, taps or lets time run. Planting and harvesting
 * write back to the same store, which the helpers read to compare saved state with the live plot.
 * The looped tests empty the store between rounds, because it outlasts a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "altar/Bless.h"
#include "cooking/Item.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "farming/FarmContent.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "farming/PlantNPC.h"
#include "farming/UIGroundDetailPanel.h"
#include "farming/UISelectSeedPanel.h"
#include "foundation/BackManager.h"
#include "foundation/CameraObj.h"
#include "foundation/Common.h"
#include "foundation/PoolManager.h"
#include "foundation/Timer.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/Task.h"
#include "rewards/TaskManager.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "support/QuietAds.h"
#include "support/TutorialSteps.h"
#include "ui/UIMrg.h"
#include "ui/WorldSlider.h"

using namespace flint;

namespace {

// A farm of a few plots under the farm building, with the managers a harvest talks to.
class FarmTest : public flint::testing::GameFixture {
 protected:
  // The content must load before anything else here, since wheat and later Build copy from its
  // catalogue. Guide set to 1 marks the tutorial as finished; the tutorial tests delete the key
  // again before they build.
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(FarmContent::Load(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    wheat = *FarmContent::Get().FindCrop("Wheat");
  }

  // `crops` replaces the catalogue when given, so yields can be fixed.
  void Build(int plots, std::vector<CropData> crops = {}) {
    // The plot count and crop list are copied into the callback, while everything else is captured
    // by reference because the callback fills the fixture's pointers. Records meant for the plots
    // must already be in the store when this runs.
    Load([&, plots, crops](fv::Scene& s) {
      const EconomyCore core = BuildEconomyCore(s, 6);
      gm = core.gm;
      icon = core.icon;

      fv::GameObject* house = s.CreateObject("FarmHouse");
      farmHouse = house->AddComponent<Building>();
      fv::GameObject* farm = s.CreateObject("Farm");
      pm = farm->AddComponent<PlantManager>();
      pm->building = farmHouse;
      // The position in this list is the plot level: entry 0 is the locked look and entry 4 the
      // top level. Reordering it breaks the sprite checks at levels 0, 1 and 4.
      pm->groundSpriteList = {"plots/plot_0.svg", "plots/plot_1.svg", "plots/plot_2.svg",
                              "plots/plot_3.svg", "plots/plot_4.svg"};
      pm->cropList = crops.empty() ? FarmContent::Get().crops : crops;
      // Every crop gets the same icon template, so FlyingIcons has a single pool to look at
      // whichever crop is harvested.
      for (CropData& c : pm->cropList) c.uiTemplate = icon;
      // Looped tests call Build once a round, so the pointers to the previous round's plots are
      // dropped before new ones are added.
      grounds.clear();
      for (int i = 0; i < plots; ++i) grounds.push_back(MakeGround(s, farm->transform(), i));
      pm->groundList = grounds;
    });
    Frame();
  }

  // The number i picks the catalogue entry, the object name and the place in the row, and it must
  // stay below the number of plots in the catalogue because the lookup is unchecked. The scene
  // creates the objects; the fixture keeps plain pointers to them.
  Ground* MakeGround(fv::Scene& s, fv::Transform* parent, int i) {
    fv::GameObject* go = s.CreateObject("Ground" + std::to_string(i), parent);
    // Plots stand 2 units apart from x = 0, so plot 2 is at x = 4. The planter test relies on plot
    // 0 lying left of its own start at x = 3.
    go->transform()->SetLocalPosition({2.0f * static_cast<float>(i), 0, 0});
    go->SetTag("Ground");
    auto* g = go->AddComponent<Ground>();
    g->groundData = FarmContent::Get().grounds[static_cast<size_t>(i)];
    g->spriteRenderer = go->AddComponent<fv::SpriteRenderer>();
    auto child = [&](const std::string& name) { return s.CreateObject(name, go->transform()); };
    g->seedling = child("Seedling")->AddComponent<fv::SpriteRenderer>();
    for (int f = 0; f < Ground::kCropFigures; ++f)
      g->cropImgList.push_back(
          child("Crop" + std::to_string(f))->AddComponent<fv::SpriteRenderer>());
    // Figures start hidden so that FiguresShown counts just the ones the plot itself has switched
    // on.
    for (auto* f : g->cropImgList) f->gameObject()->SetActive(false);
    fv::GameObject* bar = child("ProgressBar");
    g->slider = bar->AddComponent<WorldSlider>();
    g->slider->fill = s.CreateObject("Fill", bar->transform())->transform();
    g->timeText = child("Time")->AddComponent<fv::Text>();
    g->harvestCountText = child("Counter")->AddComponent<fv::Text>();
    g->harvestTip = child("HarvestTip");
    g->sowTip = child("SowTip");
    return g;
  }

  static bool Shown(const fv::Component* c) { return c->gameObject()->activeSelf(); }
  static bool Shown(const fv::GameObject* g) { return g->activeSelf(); }
  static int FiguresShown(const Ground* g) {
    int n = 0;
    for (auto* f : g->cropImgList) n += Shown(f) ? 1 : 0;
    return n;
  }
  // An empty result means either that no record exists or that its text could not be read as one.
  // Callers that dereference it directly count on an earlier write such as a planting; where
  // absence alone matters, ask HasKey.
  static std::optional<GroundData> Stored(int i) {
    const std::string key = "GroundData" + std::to_string(i);
    if (!fv::Store::HasKey(key)) return std::nullopt;
    return fv::JsonUtil::FromJson<GroundData>(fv::Store::GetString(key));
  }
  // Negative for a time already past. Text that cannot be parsed gives -1e9, far outside the
  // tolerance of the comparisons below, so a broken date fails the test instead of passing as
  // zero.
  static double SecondsUntil(const std::string& dateText) {
    auto t = fv::Culture::ParseGeneral(dateText);
    return t ? (*t - fv::Clock::Now()).TotalSeconds() : -1e9;
  }
  // Call it before Build: a plot that is already running would not be set up from the new record.
  static void StoreRecord(int i, GroundData d) {
    fv::Store::SetString("GroundData" + std::to_string(i), fv::JsonUtil::ToJson(d));
  }
  static int Count(const std::string& item) { return ItemManager::Instance()->Find(item)->count; }
  // Counts the pooled icons that are switched on now, skipping empty slots. It needs a pool for
  // the icon template to exist, as the lookup result is used unchecked.
  int FlyingIcons() const {
    int n = 0;
    for (const auto& o : PoolManager::Find(icon)->queue) n += o && Shown(o.get());
    return n;
  }
  // With the smallest and largest count equal, the yield draw has one possible outcome. The rest,
  // including the name and growing time, stays that of wheat.
  CropData Fixed(int count, int harvests = 3) const {
    CropData c = wheat;
    c.minCount = c.maxCount = count;
    c.harvestCount = harvests;
    return c;
  }

  // A copy of the catalogue entry, so tests may derive variants without touching the catalogue.
  // The pointers below it are null or stale until Build has run.
  CropData wheat;
  GameManager* gm = nullptr;
  Building* farmHouse = nullptr;
  PlantManager* pm = nullptr;
  std::vector<Ground*> grounds;
  const fv::Template* icon = nullptr;
};

// The building at level 2 reaches plots 0 and 1 out of four. Opening raises them from level 0 to 1
// in memory, yet no record may appear, so a plot nobody has used leaves no trace in the store.
TEST_F(FarmTest, AFreshFarmOpensOnlyThePlotsTheBuildingReachesAndWritesNothing) {
  fv::Store::SetInt("FarmHouse", 2);
  Build(4);
  for (int i = 0; i < 4; ++i) {
    const Ground* g = grounds[static_cast<size_t>(i)];
    const bool open = i < 2;
    SCOPED_TRACE(i);
    EXPECT_EQ(g->status, open ? GroundStatus::Free : GroundStatus::Lock);
    EXPECT_EQ(g->groundData.level, open ? 1 : 0);
    EXPECT_EQ(g->spriteRenderer->sprite()->path(), open ? "plots/plot_1.svg" : "plots/plot_0.svg");
    EXPECT_EQ(Shown(g->sowTip), open);
    EXPECT_FALSE(Shown(g->harvestTip));
    EXPECT_FALSE(Shown(g->slider));
    EXPECT_EQ(g->harvestCountText->text(), "");
    EXPECT_FALSE(Stored(i)) << "start-up never writes a record";
  }
}

TEST_F(FarmTest, APlantingRegrowsForEachHarvestAndFreesThePlotAfterTheLast) {
  Build(1, {Fixed(2, 3)});
  Ground* g = grounds[0];
  g->Plant(pm->cropList[0]);
  EXPECT_EQ(g->status, GroundStatus::Using);
  EXPECT_EQ(g->harvestCountText->text(), "(0/3)");
  EXPECT_TRUE(Shown(g->seedling));
  EXPECT_EQ(g->seedling->sprite()->path(), "crops/wheat_seedling.svg");
  EXPECT_TRUE(Shown(g->slider));
  EXPECT_FALSE(Shown(g->sowTip));
  auto rec = Stored(0);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->crop, "Wheat");
  // Level 1 takes 5 s off the crop's time.
  EXPECT_NEAR(SecondsUntil(rec->harvestTime), wheat.harvestTime - 5, 1);

  for (int harvest = 1; harvest <= 3; ++harvest) {
    SCOPED_TRACE(harvest);
    // Stops one second before the crop is due, and the next run ends half a second after it. The
    // pair pins the moment of ripening from both sides, and since regrowth starts at the harvest,
    // the same waits fit all three rounds.
    Run(wheat.harvestTime - 5 - 1.0);
    EXPECT_FALSE(g->isHarvest);
    Run(1.5);
    ASSERT_TRUE(g->isHarvest);
    EXPECT_TRUE(Shown(g->harvestTip));
    EXPECT_FALSE(Shown(g->slider));
    EXPECT_FALSE(Shown(g->seedling));
    EXPECT_EQ(FiguresShown(g), 1);
    pm->HarvestAll();
    // The yield is fixed at 2, so the stock reads 2, 4 and 6 after the three harvests.
    EXPECT_EQ(Count("Wheat"), 2 * harvest);
    EXPECT_FALSE(Shown(g->harvestTip));
    // The third harvest skips this branch: it ends the planting, and the checks after the loop
    // expect an empty plot.
    if (harvest < 3) {
      EXPECT_EQ(g->harvestCountText->text(), "(" + std::to_string(harvest) + "/3)");
      EXPECT_TRUE(Shown(g->slider));
      EXPECT_EQ(FiguresShown(g), 1) << "the grown figures stay while the crop regrows";
      EXPECT_NEAR(SecondsUntil(Stored(0)->harvestTime), wheat.harvestTime - 5, 1)
          << "regrowth takes a full cycle";
    }
  }
  EXPECT_EQ(g->status, GroundStatus::Free);
  EXPECT_EQ(g->harvestCountText->text(), "");
  EXPECT_EQ(FiguresShown(g), 0);
  EXPECT_TRUE(Shown(g->sowTip));
  // Freeing a plot keeps its record and clears the crop and harvest count in it; the key is not
  // deleted.
  EXPECT_EQ(Stored(0)->crop, "");
  EXPECT_EQ(Stored(0)->harvestCount, 0);
}

// The half level is rounded up before it multiplies the base. Level 3 with base 4 gives 2 x 4 = 8,
// and the fox adds 1 for 9; rounding the product instead would give 6 + 1 = 7. The icons follow
// the yield in the middle cases only: 9 crops show 6 icons, and a yield of 0 still shows 1.
TEST_F(FarmTest, TheYieldIsTheBaseTimesHalfTheLevelRoundedUpPlusOneForTheFox) {
  struct Case {
    int level, base;
    bool fox;
    int yield, icons;
  } cases[] = {{1, 2, false, 2, 2},
               {2, 3, false, 3, 3},
               {3, 4, true, 9, 6},
               {4, 1, true, 3, 3},
               {1, 0, false, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " base " << c.base);
    // Clearing the store also removes the Guide key from SetUp, so it is written again; without it
    // this round would run as a tutorial.
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    GroundData d = FarmContent::Get().grounds[0];
    d.level = c.level;
    // A stored level lets the plot start there directly, with no upgrades to pay for or count.
    StoreRecord(0, d);
    Build(1, {Fixed(c.base)});
    if (c.fox) Bless::Instance()->BuffStart(BlessType::Fox, 300);
    grounds[0]->Plant(pm->cropList[0]);
    // Waits the crop's full time, which covers every case: levels shorten growth by 5 seconds
    // each, so even level 1 is ripe by then.
    Run(wheat.harvestTime);
    pm->HarvestAll();
    Frame();
    EXPECT_EQ(Count("Wheat"), c.yield);
    EXPECT_EQ(FlyingIcons(), c.icons);
    EXPECT_EQ(grounds[0]->groundData.cropCount, c.level)
        << "the plot shows one figure a level after a harvest";
  }
}

// Covers the reach of a single tap: tapping plot 1 also harvests plot 0, and leaves the unripe
// corn on plot 2 alone.
TEST_F(FarmTest, OneTapHarvestsEveryReadyPlotAndCountsOneTaskStep) {
  fv::Store::SetInt("FarmHouse", 3);
  CropData corn = Fixed(2);
  corn.name = "Corn";
  // Corn must still be growing when the wheat is ripe, so it gets a much longer time than the wait
  // below.
  corn.harvestTime = 500;
  Build(3, {Fixed(2), corn});
  // One bare row per task kind, so a report to the wrong kind shows.
  TaskManager* tasks = fv::SceneManager::CreateObject("Tasks")->AddComponent<TaskManager>();
  // Row t stands for the task kind with value t, which is how the check below finds the crops row.
  // The maximum of 10 leaves room for a wrong count of 2, one step per plot, to show.
  for (int t = 0; t < kTaskTypeCount; ++t) {
    Task* row = fv::SceneManager::CreateObject("Task" + std::to_string(t))->AddComponent<Task>();
    row->taskData.MaxProgress = 10;
    tasks->taskList.push_back(row);
  }
  grounds[0]->Plant(pm->cropList[0]);
  grounds[1]->Plant(pm->cropList[0]);
  grounds[2]->Plant(pm->cropList[1]);
  Run(wheat.harvestTime);
  ASSERT_TRUE(grounds[0]->isHarvest && grounds[1]->isHarvest);
  ASSERT_FALSE(grounds[2]->isHarvest);
  grounds[1]->Selected();
  // Two plots of 2 each. The task row and requestNum, by contrast, move by one for the whole tap.
  EXPECT_EQ(Count("Wheat"), 4);
  EXPECT_EQ(Count("Corn"), 0);
  for (int t = 0; t < kTaskTypeCount; ++t)
    EXPECT_EQ(tasks->taskList[static_cast<size_t>(t)]->taskData.Progress,
              t == static_cast<int>(TaskType::CropsTask) ? 1 : 0)
        << "task row " << t;
  EXPECT_EQ(gm->requestNum, 1);
  EXPECT_EQ(Stored(0)->harvestCount, 1);
  EXPECT_EQ(Stored(1)->harvestCount, 1);
  EXPECT_EQ(Stored(2)->harvestCount, 0);
}

// Plot 0 is stored in mid-growth with 14 seconds to go, and plot 1 with a ready time 30 seconds in
// the past. Both use the catalogue's wheat, so the harvest texts expect it to give three harvests.
TEST_F(FarmTest, AStoredCycleResumesFromItsReadyTimeWithTheBarWhereItStood) {
  GroundData growing = FarmContent::Get().grounds[0];
  growing.level = 1;
  growing.crop = "Wheat";
  growing.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(14));
  GroundData ready = FarmContent::Get().grounds[1];
  ready.level = 2;
  ready.crop = "Wheat";
  ready.cropCount = 2;
  ready.harvestCount = 1;
  ready.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(-30));
  StoreRecord(0, growing);
  StoreRecord(1, ready);
  fv::Store::SetInt("FarmHouse", 2);
  Build(2);

  Ground* g = grounds[0];
  EXPECT_EQ(g->status, GroundStatus::Using);
  EXPECT_FALSE(g->isHarvest);
  EXPECT_TRUE(Shown(g->seedling));
  EXPECT_EQ(g->harvestCountText->text(), "(0/3)");
  const float cycle = static_cast<float>(wheat.harvestTime - 5);
  // The bar shows the elapsed share of the whole growth, not of the time since loading. With a
  // 50-second cycle, 14 seconds left would put it at 36/50 = 0.72.
  EXPECT_NEAR(g->slider->value(), (cycle - 14) / cycle, 0.01);
  // Stored times hold whole seconds and a frame may pass before start-up, so the text may
  // already have ticked past 14.
  EXPECT_THAT(g->timeText->text(), ::testing::AnyOf("0m 13s", "0m 14s"));
  // The two runs end at 13.5 and 14.5 seconds, on either side of the stored 14.
  Run(13.5);
  EXPECT_FALSE(g->isHarvest);
  Run(1.0);
  EXPECT_TRUE(g->isHarvest);

  Ground* r = grounds[1];
  EXPECT_TRUE(r->isHarvest) << "a ready time that passed while the game was closed";
  EXPECT_EQ(r->groundData.level, 2) << "an open plot keeps its level";
  EXPECT_EQ(FiguresShown(r), 2);
  EXPECT_TRUE(Shown(r->harvestTip));
  EXPECT_FALSE(Shown(r->slider));
  EXPECT_EQ(r->harvestCountText->text(), "(1/3)");
}

// A ready time further off than one growth can only come from a clock moved back, and one that
// reads in no culture's form cannot be trusted: either way the plot grows once more from now,
// neither waiting a year nor ripening at once, and stores the new time. One written under the
// other region format is the player's own and is kept.
TEST_F(FarmTest, AReadyTimeTheClockCannotHaveGivenStartsOneGrowthAgain) {
  // Writes a time in the form of the given culture, then returns to en-US so that the build and
  // the later checks run under the usual one.
  const auto in = [](double seconds, const char* culture) {
    fv::Culture::Set(culture);
    const std::string text = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(seconds));
    fv::Culture::Set("en-US");
    return text;
  };
  const float growth = static_cast<float>(wheat.harvestTime - 5);  // at level 1
  struct Case {
    const char* what;
    double ahead;         // the stored ready time, this far from the moment it is stored
    const char* culture;  // written in this culture's form; none: the text below
    double left;
    bool warns;
  };
  const Case cases[] = {
      {"a year ahead", 365 * 86400.0, "en-US", growth, true},
      {"reads in no culture's form", 0, nullptr, growth, true},
      {"written under pt-BR", 14, "pt-BR", 14, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    // The fallback text has neither a valid month in its first two numbers nor a valid hour, so
    // swapping day and month cannot rescue it.
    const std::string readyAt = c.culture ? in(c.ahead, c.culture) : "31.13.2026 25:61";
    GroundData d = FarmContent::Get().grounds[0];
    d.level = 1;
    d.crop = "Wheat";
    d.harvestTime = readyAt;
    StoreRecord(0, d);
    fv::Log::StartCapture();
    Build(1);
    Ground* g = grounds[0];
    EXPECT_FALSE(g->isHarvest);
    EXPECT_NEAR(SecondsUntil(Stored(0)->harvestTime), c.left, 1.5);
    // Compares two truths: the stored text is unchanged exactly in the case that gives no warning.
    // The pt-BR time therefore stays in its own form and is not rewritten in en-US.
    EXPECT_EQ(Stored(0)->harvestTime == readyAt, !c.warns) << "a mended time is stored back";
    EXPECT_EQ(fv::Log::CapturedContains(fv::LogLevel::Warning, "GroundData0"), c.warns);
    // The countdown shows whole seconds, and start-up may use up a frame, so the next lower second
    // is accepted too.
    const float shown = std::floor(static_cast<float>(c.left));
    EXPECT_THAT(g->timeText->text(),
                ::testing::AnyOf(Common::TimeFormat(shown), Common::TimeFormat(shown - 1)));
    // The crop has to ripen between one second before and one and a half seconds after the
    // expected time. The margin takes in the fraction lost when a time is stored in whole seconds.
    Run(c.left - 1);
    EXPECT_FALSE(g->isHarvest);
    Run(2.5);
    EXPECT_TRUE(g->isHarvest);
  }
}

// A crop that grows for days counts down in days and hours, not in the minutes of its last hour.
TEST_F(FarmTest, ALongGrowthShowsItsDaysAndHours) {
  // Level 1 takes 5 seconds off, leaving 172,795 seconds, just short of two days, and the text
  // still reads 2 days. Three hours later about 161,995 remain, 5 short of 45 hours, and it reads
  // 1 day 21h. The hours are thus rounded, not cut off.
  CropData slow = Fixed(1);
  slow.harvestTime = 2 * 86400;
  Build(1, {slow});
  grounds[0]->Plant(pm->cropList[0]);
  EXPECT_EQ(grounds[0]->timeText->text(), "2 days");
  Run(3 * 3600);
  EXPECT_EQ(grounds[0]->timeText->text(), "1 day 21h");
}

// Tries text that is not JSON and a well-formed record naming a crop outside the catalogue. In the
// second case the stored level 3 is lost as well, because the whole record is replaced and not
// just its crop. The neighbour at level 2 shows that the reset stays with one plot.
TEST_F(FarmTest, ARecordThatCannotBeUsedResetsOnlyThatPlotWithAWarning) {
  GroundData unknownCrop = FarmContent::Get().grounds[0];
  unknownCrop.level = 3;
  unknownCrop.crop = "Moonbean";
  const std::string texts[] = {"{not json", fv::JsonUtil::ToJson(unknownCrop)};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    fv::Store::SetInt("FarmHouse", 2);
    fv::Store::SetString("GroundData0", text);
    GroundData kept = FarmContent::Get().grounds[1];
    kept.level = 2;
    StoreRecord(1, kept);
    fv::Log::StartCapture();
    Build(2);
    EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "GroundData0"));
    EXPECT_EQ(grounds[0]->groundData.level, 1) << "fresh, then opened by the building";
    EXPECT_EQ(grounds[0]->groundData.crop, "");
    EXPECT_EQ(grounds[0]->status, GroundStatus::Free);
    EXPECT_EQ(grounds[1]->groundData.level, 2);
  }
}

// A plot record of 1.5 MB (120 000 members after its own nine) once took 14 s to start: it is
// read up to its bound, keeps its fields and is stored back without the rest, with one warning.
TEST_F(FarmTest, ARunawayPlotRecordKeepsItsFieldsAndIsStoredBackWithinItsBound) {
  fv::Store::SetInt("Guide", 1);
  fv::Store::SetInt("FarmHouse", 2);
  GroundData d = FarmContent::Get().grounds[0];
  d.level = 2;
  d.crop = "Wheat";
  d.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(14));
  const std::string plain = fv::JsonUtil::ToJson(d);
  // Drops the closing brace, appends the padding members and closes the object again, so the text
  // remains valid JSON with the real fields in front. The padding comes to about 1.57 million
  // characters.
  std::string runaway = plain.substr(0, plain.size() - 1);
  for (int i = 0; i < 120000; ++i) runaway += ",\"pad" + std::to_string(i) + "\":0";
  runaway += "}";
  ASSERT_GT(runaway.size(), 1'400'000u);
  fv::Store::SetString("GroundData0", runaway);
  fv::Log::StartCapture();
  Build(1);
  EXPECT_EQ(grounds[0]->groundData.level, 2);
  EXPECT_EQ(grounds[0]->groundData.crop, "Wheat");
  EXPECT_EQ(grounds[0]->status, GroundStatus::Using);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "stored GroundData0 holds more"));
  // An exact match shows that the padding is gone and also that no real field, the ready time
  // included, changed on the way through.
  EXPECT_EQ(fv::Store::GetString("GroundData0"), plain);
}

// Level 9 comes down to 4. Level -3 goes up to 0, which is locked, and the building then opens the
// plot at level 1, so the crop grows on in both cases.
TEST_F(FarmTest, AStoredLevelOutsideTheRangeIsClampedAndTheCropKept) {
  const std::pair<int, int> cases[] = {{9, 4},
                                       {-3, 1}};  // -3 reads as locked; the building opens it
  for (const auto& [stored, shown] : cases) {
    SCOPED_TRACE(stored);
    fv::Store::DeleteAll();
    fv::Store::SetInt("Guide", 1);
    fv::Store::SetInt("FarmHouse", 2);
    GroundData d = FarmContent::Get().grounds[0];
    d.level = stored;
    d.crop = "Wheat";
    d.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(14));
    StoreRecord(0, d);
    fv::Log::StartCapture();
    Build(1);
    EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "GroundData0"));
    EXPECT_EQ(grounds[0]->groundData.level, shown);
    EXPECT_EQ(grounds[0]->groundData.crop, "Wheat");
    EXPECT_EQ(grounds[0]->status, GroundStatus::Using);
    const auto kept = fv::JsonUtil::FromJson<GroundData>(fv::Store::GetString("GroundData0"));
    ASSERT_TRUE(kept);
    // Only the range is checked, because opening a plot does not itself write: the record may hold
    // the clamped 0 while the live plot shows 1.
    EXPECT_GE(kept->level, 0) << "the mended level is stored";
    EXPECT_LE(kept->level, 4);
    EXPECT_EQ(kept->crop, "Wheat");
  }
}

// No building level is stored, so the farm starts with plot 0 alone open. The checks follow the
// upgrade with no frame between, so the plots must react within the call, and by one plot only.
TEST_F(FarmTest, TheFarmBuildingsUpgradeOpensTheNextPlot) {
  Build(3);
  ASSERT_EQ(grounds[1]->status, GroundStatus::Lock);
  farmHouse->Upgrade();
  EXPECT_EQ(grounds[1]->status, GroundStatus::Free);
  EXPECT_EQ(grounds[1]->groundData.level, 1);
  EXPECT_TRUE(Shown(grounds[1]->sowTip));
  EXPECT_EQ(grounds[2]->status, GroundStatus::Lock);
}

TEST_F(FarmTest, UpgradesStopAtLevelFourAndShortenLaterCycles) {
  Build(1);
  Ground* g = grounds[0];
  for (int i = 0; i < 3; ++i) g->Upgrade();
  EXPECT_EQ(g->groundData.level, 4);
  EXPECT_EQ(g->spriteRenderer->sprite()->path(), "plots/plot_4.svg");
  const std::string before = fv::Store::GetString("GroundData0");
  // Removing the record makes a write visible: had the fourth upgrade stored anything, even the
  // same text, the key would be back.
  fv::Store::DeleteKey("GroundData0");
  g->Upgrade();
  EXPECT_EQ(g->groundData.level, 4);
  EXPECT_FALSE(fv::Store::HasKey("GroundData0")) << "a level-4 plot writes nothing";
  EXPECT_EQ(Stored(0), std::nullopt);
  EXPECT_NE(before.find("\"level\":4"), std::string::npos);

  g->Plant(pm->cropList[0]);
  // Level 4 takes off 4 x 5 = 20 seconds. The next check uses a 3-second crop at the same level,
  // where 3 - 20 = -17 has to become the shortest allowed growth.
  EXPECT_NEAR(SecondsUntil(Stored(0)->harvestTime), wheat.harvestTime - 20, 1);
  EXPECT_EQ(Ground::GrowthSecondsFor(3, 4), Ground::kShortestGrowthSeconds)
      << "never below one second";
}

// Compares the saved text character by character, so renaming, adding or reordering a field fails
// here. The ready time and prices are read from the live plot because they depend on the clock and
// the catalogue.
TEST_F(FarmTest, TheStoredRecordListsTheNineFieldsInOrder) {
  Build(1);
  grounds[0]->Plant(pm->cropList[0]);
  const std::string text = fv::Store::GetString("GroundData0");
  const std::string readyTime = grounds[0]->groundData.harvestTime;
  EXPECT_EQ(text, "{\"index\":0,\"level\":1,\"crop\":\"Wheat\",\"cropCount\":1,\"harvestTime\":\"" +
                      readyTime + "\",\"harvestCount\":0,\"needLevel\":1,\"upgradePrice\":" +
                      std::to_string(grounds[0]->groundData.upgradePrice) +
                      ",\"upgradeGrowthPrice\":" +
                      std::to_string(grounds[0]->groundData.upgradeGrowthPrice) + "}");
}

TEST_F(FarmTest, DuringTheTutorialACropIsReadyInTwoSecondsButStoresItsFullTime) {
  // The key has to go before Build, after which the manager reports the tutorial as unfinished.
  fv::Store::DeleteKey("Guide");
  Build(1);
  flint::testing::TutorialSteps tutorial({"Wait", "HarvestCrop"});
  ASSERT_FALSE(GameManager::isCompletedGuide);
  grounds[0]->Plant(pm->cropList[0]);
  // The store gets the full growth although the plot ripens after 2 seconds, so during the
  // tutorial the saved time and the running countdown differ.
  EXPECT_NEAR(SecondsUntil(Stored(0)->harvestTime), wheat.harvestTime - 5, 1);
  Run(2.1);
  EXPECT_TRUE(grounds[0]->isHarvest);
  pm->HarvestAll();
  EXPECT_EQ(grounds[0]->groundData.cropCount, 1);
  EXPECT_EQ(tutorial.Passed(), (std::vector<std::string>{"Wait", "HarvestCrop"}));
}

// The planter, on a farm whose building is at level 1.
class PlanterTest : public FarmTest {
 protected:
  // Vitality is stored before the planter exists so that it starts with that value. With no
  // building level set, plot 0 is the only open one of the three. The planter is marked as on
  // screen before the frame, since off screen it would not set out.
  void BuildPlanter(int vitality) {
    fv::Store::SetInt("Planter", vitality);
    Build(3);
    fv::GameObject* go = fv::SceneManager::CreateObject("Planter");
    go->transform()->SetPosition({3.0f, 2.0f, 0});
    planter = go->AddComponent<PlantNPC>();
    planter->cameraObj->isInCamera = true;
    Frame();
  }
  PlantNPC* planter = nullptr;
};

TEST_F(PlanterTest, WalksToTheOnlyOpenPlotPloughsThereAndPaysTenVitalityAWalk) {
  BuildPlanter(100);
  EXPECT_EQ(planter->ground, grounds[0]->transform());
  // The 10 vitality are taken on setting out, not on arrival: the planter is still walking at this
  // point.
  EXPECT_EQ(planter->nowVitality, 90);
  EXPECT_EQ(planter->transform()->localScale().x, PlantNPC::kLookScale)
      << "the plot lies to the left";
  Run(5);
  EXPECT_FALSE(planter->isWalk);
  EXPECT_EQ(planter->action, PlantNPC::kPlough);
  EXPECT_GE(planter->waitTime, 15.0f);
  // Long enough for the wait to run out and one more walk to begin, but not two, hence 80. With a
  // single open plot the target cannot change.
  Run(30);
  EXPECT_EQ(planter->nowVitality, 80);
  EXPECT_EQ(planter->ground, grounds[0]->transform());
}

// Having less than a walk costs does not stop the walk; the 5 left drop to 0 and not to -5. After
// that the planter stays where it is, which the 60 seconds at the end confirm.
TEST_F(PlanterTest, WithFiveVitalityItWalksOnceMoreThenStaysIdle) {
  BuildPlanter(5);
  EXPECT_EQ(planter->nowVitality, 0);
  EXPECT_TRUE(planter->isWalk);
  Run(5);
  EXPECT_FALSE(planter->isWalk);
  Run(1);
  EXPECT_EQ(planter->action, PlantNPC::kIdle);
  const fv::Vector3 at = planter->transform()->position();
  Run(60);
  EXPECT_EQ(planter->nowVitality, 0);
  EXPECT_EQ(planter->transform()->position(), at);
}

// Checks the pause twice, first in mid-walk and then during the wait at the plot. Both comparisons
// are exact, as nothing may advance while the planter is out of view.
TEST_F(PlanterTest, OffScreenItNeitherWalksNorCountsDown) {
  BuildPlanter(100);
  planter->cameraObj->isInCamera = false;
  const fv::Vector3 at = planter->transform()->position();
  Run(3);
  EXPECT_EQ(planter->transform()->position(), at);
  planter->cameraObj->isInCamera = true;
  Run(5);
  ASSERT_FALSE(planter->isWalk);
  const float left = planter->waitTime;
  planter->cameraObj->isInCamera = false;
  Run(10);
  EXPECT_EQ(planter->waitTime, left);
}

// The two plot panels, wired as the scene wires them but without their pictures.
class PlotPanelsTest : public FarmTest {
 protected:
  // The farm comes first because the panels join its scene and register with its UI manager. Each
  // panel is switched off once its parts are wired, so a test starts with both closed.
  void BuildPanels(int plots = 1) {
    Build(plots);
    fv::Scene& s = *fv::SceneManager::ActiveScene();
    UIMrg* mrg = UIMrg::Instance();
    auto text = [&](fv::Transform* parent, const std::string& name) {
      return s.CreateObject(name, parent)->AddComponent<fv::Text>();
    };
    fv::GameObject* d = s.CreateObject("GroundDetailPanel");
    detail = d->AddComponent<UIGroundDetailPanel>();
    detail->win = s.CreateObject("Window", d->transform())->transform();
    // Each pair joins the address of a panel field to an object name, and the loop stores the new
    // text through that address. The window must exist by then, as it is the parent.
    for (auto [field, name] : {std::pair{&detail->levelText, "Level"},
                               {&detail->oldLevelText, "OldLevel"},
                               {&detail->oldTimeText, "OldTime"},
                               {&detail->newLevelText, "NewLevel"},
                               {&detail->newTimeText, "NewTime"},
                               {&detail->upgradePriceText, "Price"},
                               {&detail->adUpgradeText, "AdCount"}})
      *field = text(detail->win, name);
    detail->upgradeBtn = s.CreateObject("UpgradeButton", detail->win)->AddComponent<fv::Button>();
    detail->adUpgradeBtn =
        s.CreateObject("AdUpgradeButton", detail->win)->AddComponent<fv::Button>();
    d->SetActive(false);
    mrg->groundDetailPanel = detail;

    fv::GameObject* p = s.CreateObject("SelectSeedPanel");
    seeds = p->AddComponent<UISelectSeedPanel>();
    // The window and its entries need a RectTransform: the layout test casts them with an
    // unchecked static_cast.
    seeds->win = s.CreateObject<fv::RectTransform>("Window", p->transform())->transform();
    // The order sets the list positions the tests use: 0 is wheat and 1 is corn.
    for (const char* name : {"WheatSeed", "CornSeed"}) {
      auto* entry = s.CreateObject<fv::RectTransform>(name, seeds->win)->AddComponent<Item>();
      entry->itemData = ItemManager::Instance()->Find(name);
      entry->isCanUse = true;
      entry->countText = text(entry->transform(), "Count");
      seeds->seedList.push_back(entry);
    }
    seeds->nothing = s.CreateObject("Nothing", seeds->win);
    p->SetActive(false);
    mrg->selectSeedPanel = seeds;
    Frame();
  }
  static std::string Text(const fv::Text* t) { return t->text(); }
  UIGroundDetailPanel* detail = nullptr;
  UISelectSeedPanel* seeds = nullptr;
};

TEST_F(PlotPanelsTest, ALevelThreePlotOffersLevelFourForItsPriceAndThenShowsTheTop) {
  GroundData d = FarmContent::Get().grounds[0];
  d.level = 3;
  // A plot with a crop opens its detail when tapped; an empty one would open the seed choice
  // instead.
  d.crop = "Wheat";
  d.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(300));
  StoreRecord(0, d);
  fv::Store::SetInt("Meat", 100000);
  BuildPanels();
  Ground* g = grounds[0];
  g->Selected();
  Run(0.6);
  ASSERT_TRUE(detail->isOpen) << "a growing plot opens its detail";
  EXPECT_EQ(Text(detail->levelText), "3");
  EXPECT_EQ(Text(detail->oldLevelText), "Level 3");
  EXPECT_EQ(Text(detail->oldTimeText), "- 15s");
  EXPECT_EQ(Text(detail->newLevelText), "Level 4");
  EXPECT_EQ(Text(detail->newTimeText), "- 20s");
  // The price is the base plus one growth step for each level already reached. With a base of 100
  // and a step of 50, level 3 would cost 100 + 3 x 50 = 250.
  const int price = d.upgradePrice + 3 * d.upgradeGrowthPrice;
  EXPECT_EQ(detail->upgradePrice, price);
  EXPECT_EQ(Text(detail->adUpgradeText), "(0 / 1)");

  detail->UpgradeGround();
  EXPECT_EQ(g->groundData.level, 4);
  EXPECT_EQ(Stored(0)->level, 4);
  EXPECT_EQ(gm->meat->count, 100000 - price);
  EXPECT_EQ(Text(detail->oldLevelText), "Level 4");
  EXPECT_EQ(Text(detail->oldTimeText), "- 20s");
  EXPECT_EQ(Text(detail->newLevelText), "Max Level");
  EXPECT_FALSE(detail->upgradeBtn->gameObject()->activeSelf());
  EXPECT_FALSE(detail->adUpgradeBtn->gameObject()->activeSelf());
  EXPECT_TRUE(detail->isOpen) << "the panel stays open";
  // Called directly although the button is hidden, so the method itself has to refuse at the top
  // level and leave the meat alone.
  detail->UpgradeGround();
  EXPECT_EQ(gm->meat->count, 100000 - price) << "nothing more to buy";
}

TEST_F(PlotPanelsTest, ShortMeatSpendsNothingAndAGrantedAdGivesOneLevelAndCloses) {
  GroundData d = FarmContent::Get().grounds[0];
  d.level = 1;
  d.crop = "Wheat";
  d.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(300));
  StoreRecord(0, d);
  fv::Store::SetInt("Meat", 10);
  BuildPanels();
  flint::testing::QuietAds& ads = flint::testing::QuietAds::Start();
  detail->Active(grounds[0]);
  Run(0.6);
  detail->UpgradeGround();
  EXPECT_EQ(grounds[0]->groundData.level, 1);
  EXPECT_EQ(gm->meat->count, 10);

  // Asking for the ad and receiving its reward are separate steps. The test calls AdUpgradeGround
  // itself to play the reward, which lets it check that the request alone changes nothing.
  detail->ViewAd();
  EXPECT_EQ(ads.Asked(), AdType::GroundUpgrade) << "the plot-upgrade purpose";
  EXPECT_EQ(grounds[0]->groundData.level, 1) << "nothing before the reward";
  detail->AdUpgradeGround();
  EXPECT_EQ(grounds[0]->groundData.level, 2);
  EXPECT_EQ(Stored(0)->level, 2);
  EXPECT_EQ(Text(detail->adUpgradeText), "(0 / 1)");
  // The object is switched off at once, while isOpen is checked only after the time allowed for
  // closing.
  EXPECT_FALSE(detail->gameObject()->activeSelf());
  Run(0.6);
  EXPECT_FALSE(detail->isOpen);
}

TEST_F(PlotPanelsTest, TheSeedListShowsWhatIsInStockAndTheLastSeedLeavesItsEntryHidden) {
  BuildPanels();
  Ground* g = grounds[0];
  g->Selected();
  Run(0.6);
  ASSERT_TRUE(seeds->isOpen) << "a free plot opens the seed choice";
  EXPECT_TRUE(seeds->nothing->activeSelf()) << "no seeds: the way to the seeker";
  // The panel refuses to open while it still counts as open, so it is closed and given time before
  // the next tap.
  seeds->UnActive();
  Run(0.6);

  ItemManager::Instance()->Find("WheatSeed")->SetCount(1);
  g->Selected();
  Run(0.6);
  EXPECT_FALSE(seeds->nothing->activeSelf());
  EXPECT_TRUE(seeds->seedList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(seeds->seedList[1]->gameObject()->activeSelf());
  seeds->seedList[0]->Selected();
  EXPECT_EQ(g->groundData.crop, "Wheat") << "the entry WheatSeed plants the crop Wheat";
  EXPECT_EQ(Count("WheatSeed"), 0);
  EXPECT_FALSE(seeds->seedList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(seeds->gameObject()->activeSelf());
  Run(0.6);

  // Opened directly, because the plot now holds wheat and a tap would bring up its detail panel.
  seeds->Active(g);
  Run(0.6);
  EXPECT_FALSE(seeds->seedList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(seeds->nothing->activeSelf());
}

TEST_F(PlotPanelsTest, TheSeedWindowFitsItsEntries) {
  BuildPanels();
  // Only corn is in stock, so the hidden wheat entry must not add to the height or push the corn
  // off centre.
  ItemManager::Instance()->Find("CornSeed")->SetCount(2);
  grounds[0]->Selected();
  Run(0.6);
  auto* window = static_cast<fv::RectTransform*>(seeds->win);
  const float oneRow = UISelectSeedPanel::kTitleBand + UISelectSeedPanel::kCellHeight +
                       UISelectSeedPanel::kBottomMargin;
  EXPECT_FLOAT_EQ(window->sizeDelta().y, oneRow);
  // The one entry stands centred in the row under the title, inside the window.
  auto* entry = static_cast<fv::RectTransform*>(seeds->seedList[1]->transform());
  EXPECT_FLOAT_EQ(entry->anchoredPosition().x, 0);
  // Positions are measured from the window's centre, so its top edge is at oneRow / 2. The entry's
  // upper edge has to stay below the title band, with one unit of slack, and its lower edge above
  // the bottom.
  EXPECT_LT(entry->anchoredPosition().y + UISelectSeedPanel::kCellHeight / 2,
            oneRow / 2 - UISelectSeedPanel::kTitleBand + 1);
  EXPECT_GT(entry->anchoredPosition().y - UISelectSeedPanel::kCellHeight / 2, -oneRow / 2);
}

TEST_F(PlotPanelsTest,
       DuringTheTutorialTheSeedChoiceStandsOpenAtOnceStillSoundingAndRefusingASecond) {
  fv::Store::DeleteKey("Guide");
  // Opens the second plot too, so that its refusal below comes from the panel being open and not
  // from a locked plot.
  fv::Store::SetInt("FarmHouse", 2);
  BuildPanels(2);
  flint::testing::TutorialSteps tutorial({"Ground0"});
  ASSERT_FALSE(GameManager::isCompletedGuide);
  // Forgets sounds played while the scene was built, so the count covers the tap alone.
  fv::Audio::ClearHistory();
  grounds[0]->Selected();
  // No time runs between the tap and these checks: in the tutorial the panel has to be open at
  // full size within the call, where other tests wait 0.6 seconds.
  EXPECT_TRUE(seeds->isOpen);
  EXPECT_EQ(seeds->win->localScale().x, 1.0f);
  EXPECT_EQ(fv::Audio::CountPlayed("Active"), 1) << "only the growth is skipped";
  seeds->Active(grounds[1]);
  EXPECT_EQ(seeds->selectedGround, grounds[0]) << "refused while open";
  // The count stays at 1, so the refused call must return before it plays the opening sound.
  EXPECT_EQ(fv::Audio::CountPlayed("Active"), 1);
  EXPECT_EQ(tutorial.Passed(), std::vector<std::string>{"Ground0"});
}

}  // namespace
