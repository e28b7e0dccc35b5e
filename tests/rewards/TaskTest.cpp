#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/PoolManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/RewardsContent.h"
#include "rewards/Task.h"
#include "rewards/TaskManager.h"
#include "rewards/UITaskPanel.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

// The six authored tasks in a closed panel, the badge, and the fly-to icons of the counters.
class TaskTest : public flint::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(RewardsContent::Load(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
  }
  void Build() {
    Load([&](fv::Scene& s) {
      fv::GameObject* cam = s.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<fv::Camera>();
      fv::GameObject* canvas = s.CreateObject<fv::RectTransform>("Canvas");
      canvas->AddComponent<fv::Canvas>();
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<ItemManager>();
      PoolManager* pools = m->AddComponent<PoolManager>();
      pools->UIPool = s.CreateObject<fv::RectTransform>("UIPool", canvas->transform())->transform();
      gm = m->AddComponent<GameManager>();
      gm->canvasRect = static_cast<fv::RectTransform*>(canvas->transform());
      gm->meatUI = FlyingIcon("icons/meat.svg");
      pools->UIItemPools.emplace_back(gm->meatUI, 8);
      gm->meatText = s.CreateObject<fv::RectTransform>("MeatCount", canvas->transform())
                         ->AddComponent<fv::Text>();
      manager = m->AddComponent<TaskManager>();
      manager->taskTip = s.CreateObject<fv::RectTransform>("TaskBadge", canvas->transform());

      fv::GameObject* p = s.CreateObject<fv::RectTransform>("TaskPanel", canvas->transform());
      panel = p->AddComponent<UITaskPanel>();
      fv::Transform* list =
          s.CreateObject<fv::RectTransform>("TaskList", p->transform())->transform();
      for (const TaskDef& def : RewardsContent::Get().tasks) {
        fv::GameObject* row = s.CreateObject<fv::RectTransform>(def.object, list);
        auto* task = row->AddComponent<Task>();
        task->taskData = def.data;
        task->nowProgressText =
            s.CreateObject<fv::RectTransform>("Text", row->transform())->AddComponent<fv::Text>();
        task->rewardCoinText =
            s.CreateObject<fv::RectTransform>("Coin", row->transform())->AddComponent<fv::Text>();
        task->slider =
            s.CreateObject<fv::RectTransform>("Bar", row->transform())->AddComponent<fv::Slider>();
        task->rewardBtn = s.CreateObject<fv::RectTransform>("Claim", row->transform())
                              ->AddComponent<fv::Button>();
        manager->taskList.push_back(task);
        panel->taskList.push_back(task);
      }
      panel->noTask = s.CreateObject<fv::RectTransform>("NoTask", p->transform());
      panel->backText = s.CreateObject<fv::RectTransform>("BackIn", panel->noTask->transform())
                            ->AddComponent<fv::Text>();
      panel->win = s.CreateObject<fv::RectTransform>("Window", p->transform())->transform();
      p->SetActive(false);
    });
    Frame();
  }
  Task* Row(TaskType t) const { return manager->taskList[static_cast<size_t>(t)]; }
  bool Badge() const { return manager->taskTip->activeSelf(); }
  int ActiveIcons() const {
    int n = 0;
    // Each template's icons sit in a container of their own under the pool root.
    for (fv::Transform* container : PoolManager::Instance()->UIPool->children())
      for (fv::Transform* c : container->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  static std::string Today() { return fv::Culture::FormatShortDate(fv::Clock::Now()); }

  GameManager* gm = nullptr;
  TaskManager* manager = nullptr;
  UITaskPanel* panel = nullptr;
};

TEST_F(TaskTest, ProgressCountsToTheTargetThenStopsAndLightsTheBadge) {
  Build();
  Task* hunt = Row(TaskType::HuntTask);
  ASSERT_EQ(hunt->taskData.MaxProgress, 3);
  EXPECT_FALSE(Badge());
  EXPECT_FALSE(hunt->rewardBtn->interactable());
  // Two steps of three leave the task open. The third completes it, and a fourth is not counted,
  // so both the row and the store stay at 3.
  for (int i = 0; i < 2; ++i) manager->AddTaskProgress(TaskType::HuntTask, 1);
  EXPECT_EQ(hunt->taskData.Status, TaskStatus::Uncompleted);
  EXPECT_FALSE(Badge());
  manager->AddTaskProgress(TaskType::HuntTask, 1);
  EXPECT_EQ(hunt->taskData.Status, TaskStatus::Completed);
  EXPECT_TRUE(hunt->rewardBtn->interactable());
  EXPECT_TRUE(Badge());
  manager->AddTaskProgress(TaskType::HuntTask, 1);
  EXPECT_EQ(hunt->taskData.Progress, 3);
  EXPECT_EQ(fv::Store::GetInt("HuntTask" + Today()), 3);
  EXPECT_EQ(Row(TaskType::FishTask)->taskData.Progress, 0) << "other tasks untouched";
  // A huge step on top of some progress stops at the top instead of wrapping below zero.
  manager->AddTaskProgress(TaskType::FishTask, 1);
  // One plus the largest int does not fit in an int. The stored value is checked to be above zero
  // because a wrapped sum would be negative.
  manager->AddTaskProgress(TaskType::FishTask, std::numeric_limits<int>::max());
  EXPECT_EQ(Row(TaskType::FishTask)->taskData.Status, TaskStatus::Completed);
  EXPECT_GT(fv::Store::GetInt("FishTask" + Today()), 0);
}

TEST_F(TaskTest, ProgressDuringTheTutorialIsDropped) {
  Build();
  // This flag is static and outlives the scene, so it is put back to true at the end; otherwise
  // later tests could have their progress dropped as well.
  GameManager::isCompletedGuide = false;
  for (int t = 0; t < kTaskTypeCount; ++t) manager->AddTaskProgress(static_cast<TaskType>(t), 1);
  for (Task* task : manager->taskList)
    EXPECT_EQ(task->taskData.Progress, 0) << task->gameObject()->name();
  // Checks for the key itself, as dropped progress must not even write a zero.
  EXPECT_FALSE(fv::Store::HasKey("LoginTask" + Today()));
  GameManager::isCompletedGuide = true;
}

TEST_F(TaskTest, AClaimPaysFliesFiveIconsAndHidesTheRowForTheRestOfTheDay) {
  fv::Store::SetInt("Meat", 100);
  fv::Store::SetInt("LoginTask" + Today(), 1);
  Build();
  Task* login = Row(TaskType::LoginTask);
  EXPECT_EQ(login->taskData.Status, TaskStatus::Completed)
      << "reached its target on an earlier run today";
  EXPECT_EQ(login->transform()->GetSiblingIndex(), 0);
  EXPECT_TRUE(Badge());

  panel->Active();
  EXPECT_FALSE(Badge()) << "opening the panel hides the reminder";
  login->CompleteTask();
  EXPECT_EQ(fv::Store::GetInt("Meat"), 100 + login->taskData.RewardCount) << "credited at once";
  EXPECT_EQ(ActiveIcons(), Task::kFlyingIcons);
  login->CompleteTask();
  EXPECT_EQ(fv::Store::GetInt("Meat"), 100 + login->taskData.RewardCount)
      << "a second tap pays nothing";
  Run(0.35);
  EXPECT_FALSE(login->gameObject()->activeSelf());
  EXPECT_EQ(fv::Store::GetString("LoginTaskData" + Today()),
            fmt::format(R"({{"Progress":1,"MaxProgress":1,"RewardItem":"Meat","RewardCount":{},)"
                        R"("Status":2}})",
                        login->taskData.RewardCount));
  panel->UnActive();
  EXPECT_FALSE(Badge()) << "nothing left to claim";

  // The same day: still hidden. The next day: fresh.
  Build();
  EXPECT_FALSE(Row(TaskType::LoginTask)->gameObject()->activeSelf());
  fv::Clock::Advance(24 * 3600);
  Build();
  EXPECT_TRUE(Row(TaskType::LoginTask)->gameObject()->activeSelf());
  EXPECT_EQ(Row(TaskType::LoginTask)->taskData.Progress, 0);
  EXPECT_EQ(Row(TaskType::LoginTask)->taskData.Status, TaskStatus::Uncompleted);
}

TEST_F(TaskTest, AStoredRecordKeepsTheAuthoredRewardAndABrokenOneStartsFresh) {
  const std::string day = Today();
  // A record naming another reward item: the row still pays what it was authored to pay.
  std::string authored;
  for (const TaskDef& t : RewardsContent::Get().tasks)
    if (t.object == "FishTask" && t.data.RewardItem) authored = t.data.RewardItem->name();
  ASSERT_FALSE(authored.empty());
  const std::string other = authored == "Meat" ? "Stone" : "Meat";
  fv::Store::SetString("FishTaskData" + day,
                       fmt::format(R"({{"Progress":2,"MaxProgress":5,"RewardItem":"{}",)"
                                   R"("RewardCount":300,"Status":0}})",
                                   other));
  fv::Store::SetInt("FishTask" + day, 2);
  fv::Store::SetString("CropsTaskData" + day, R"({"Progress":"lots")");
  fv::Store::SetInt("CropsTask" + day, 4);
  Build();
  Task* fish = Row(TaskType::FishTask);
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  ASSERT_TRUE(fish->taskData.RewardItem);
  EXPECT_EQ(fish->taskData.RewardItem->name(), authored);
  EXPECT_EQ(fish->taskData.Progress, 2);
  Task* crops = Row(TaskType::CropsTask);
  EXPECT_TRUE(crops->gameObject()->activeSelf());
  EXPECT_EQ(crops->taskData.Status, TaskStatus::Uncompleted);
  EXPECT_EQ(crops->taskData.Progress, 4) << "today's progress key still counts";
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "CropsTaskData"));
}

TEST_F(TaskTest, ThePanelShowsItsNoteOnlyWhenEveryRowIsHidden) {
  Build();
  panel->Active();
  EXPECT_FALSE(panel->noTask->activeSelf());
  panel->UnActive();
  for (Task* task : manager->taskList)
    if (task != Row(TaskType::LoginTask)) task->gameObject()->SetActive(false);
  fv::Store::SetInt("LoginTask" + Today(), 1);
  panel->Active();
  EXPECT_FALSE(panel->noTask->activeSelf());
  // Claiming the last row while open shows the note as soon as the row has slid away.
  Row(TaskType::LoginTask)->CompleteTask();
  Frame();
  EXPECT_FALSE(panel->noTask->activeSelf()) << "not while the row is still sliding out";
  Run(0.5);
  ASSERT_FALSE(Row(TaskType::LoginTask)->gameObject()->activeSelf());
  EXPECT_TRUE(panel->noTask->activeSelf());
  // The window shrinks to the note and says when the tasks come back: at midnight, 15 h away.
  const auto* window = static_cast<const fv::RectTransform*>(panel->win);
  EXPECT_EQ(window->sizeDelta().y, UITaskPanel::kEmptyHeight);
  EXPECT_EQ(panel->backText->text(), "New tasks in 15h 00m");
  panel->UnActive();
  panel->Active();
  EXPECT_TRUE(panel->noTask->activeSelf());
  // Midnight passes with the panel open: the rows come back and the window grows for them.
  fv::Clock::Advance(15 * 3600.0);
  Run(0.1);
  EXPECT_FALSE(panel->noTask->activeSelf());
  EXPECT_EQ(window->sizeDelta().y, UITaskPanel::kFullHeight);
}

// Across midnight the running game must behave as a start on the new day would.
TEST_F(TaskTest, ADayThatChangesWhileRunningStartsTheTasksAfresh) {
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T23:59:00"));
  const std::string yesterday = Today();
  fv::Store::SetInt("LoginTask" + yesterday, 1);
  fv::Store::SetInt("HuntTask" + yesterday, 3);
  Build();
  Task* crops = Row(TaskType::CropsTask);
  Task* login = Row(TaskType::LoginTask);
  Task* hunt = Row(TaskType::HuntTask);
  const float homeX = login->transform()->localPosition().x;
  for (int i = 0; i < 3; ++i) manager->AddTaskProgress(TaskType::CropsTask, 1);
  panel->Active();
  login->CompleteTask();  // claimed and sliding out just before midnight
  Run(0.35);
  ASSERT_FALSE(login->gameObject()->activeSelf());
  panel->UnActive();
  ASSERT_TRUE(Badge()) << "the hunt waits to be claimed";

  fv::Clock::Advance(120);
  const std::string today = Today();
  ASSERT_NE(today, yesterday);
  // The first step after midnight counts for the new day.
  for (int i = 0; i < 2; ++i) manager->AddTaskProgress(TaskType::CropsTask, 1);
  EXPECT_EQ(crops->taskData.Progress, 2);
  EXPECT_EQ(crops->taskData.Status, TaskStatus::Uncompleted);
  EXPECT_EQ(fv::Store::GetInt("CropsTask" + today), 2);
  EXPECT_FALSE(fv::Store::HasKey("CropsTask" + yesterday)) << "yesterday's keys went at midnight";

  EXPECT_TRUE(login->gameObject()->activeSelf()) << "claimed yesterday, open again today";
  EXPECT_FLOAT_EQ(login->transform()->localPosition().x, homeX);
  for (size_t k = 0; k < manager->taskList.size(); ++k)
    EXPECT_EQ(manager->taskList[k]->transform()->GetSiblingIndex(), static_cast<int>(k))
        << "yesterday's claimable hunt no longer leads the list";
  EXPECT_EQ(login->taskData.Status, TaskStatus::Uncompleted);
  EXPECT_FALSE(Badge()) << "yesterday's hunt is not waiting any more";

  const int meat = fv::Store::GetInt("Meat", 0);
  hunt->CompleteTask();
  EXPECT_EQ(fv::Store::GetInt("Meat", 0), meat);
  EXPECT_FALSE(fv::Store::HasKey("HuntTaskData" + today)) << "nothing claimed under today's key";
  EXPECT_EQ(hunt->taskData.Progress, 0);

  // A quiet game sees the change too: the badge follows the new day without any action.
  for (int i = 0; i < 3; ++i) manager->AddTaskProgress(TaskType::HuntTask, 1);
  ASSERT_TRUE(Badge());
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-23T23:59:59"));
  Run(1.1);
  EXPECT_FALSE(Badge());
  EXPECT_EQ(hunt->taskData.Status, TaskStatus::Uncompleted);
}

// The phone's region format switched mid-day, between starts: today's progress and claims are
// found under the date as whichever culture wrote it, so no task starts again and none pays
// twice, while a run that never switches keeps writing the keys it always wrote.
TEST_F(TaskTest, ARegionFormatSwitchMidDayNeitherRestartsATaskNorPaysItTwice) {
  struct CultureBack {
    ~CultureBack() { fv::Culture::Set("en-US"); }
  } back;
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T10:00:00"));
  const char* const stock[] = {"Meat", "Wood", "Stone", "CornSeed"};
  auto stockNow = [&] {
    std::map<std::string, int> m;
    for (const char* item : stock) m[item] = fv::Store::GetInt(item, 0);
    return m;
  };
  auto claimEverything = [&] {
    for (int t = 0; t < kTaskTypeCount; ++t) {
      for (int i = 0; i < Row(static_cast<TaskType>(t))->taskData.MaxProgress; ++i)
        manager->AddTaskProgress(static_cast<TaskType>(t), 1);
      Row(static_cast<TaskType>(t))->CompleteTask();
    }
    Run(0.35);
  };

  fv::Culture::Set("en-US");
  Build();
  std::map<std::string, int> once;
  for (const char* item : stock) once[item] = 0;
  for (Task* task : manager->taskList)
    once[task->taskData.RewardItem->name()] += task->taskData.RewardCount;
  manager->AddTaskProgress(TaskType::LoginTask, 1);
  Row(TaskType::LoginTask)->CompleteTask();
  for (int i = 0; i < 2; ++i) manager->AddTaskProgress(TaskType::HuntTask, 1);
  Run(0.35);
  const std::string claimed = fv::Store::GetString("LoginTaskData12/22/2026");
  ASSERT_FALSE(claimed.empty()) << "en-US writes the key it always wrote";
  EXPECT_EQ(fv::Store::GetInt("HuntTask12/22/2026"), 2);

  fv::Culture::Set("pt-BR");
  Build();
  EXPECT_FALSE(Row(TaskType::LoginTask)->gameObject()->activeSelf()) << "claimed in en-US";
  EXPECT_EQ(Row(TaskType::HuntTask)->taskData.Progress, 2) << "counted in en-US";
  manager->AddTaskProgress(TaskType::HuntTask, 1);
  EXPECT_EQ(Row(TaskType::HuntTask)->taskData.Status, TaskStatus::Completed);
  EXPECT_TRUE(Badge());

  // Then every culture in turn, each start trying to finish and claim every task once more.
  for (const char* culture : {"zh-CN", "en-US", "pt-BR", "zh-CN", "ar-SA", "id-ID", "zh-TW"}) {
    fv::Culture::Set(culture);
    Build();
    claimEverything();
  }
  fv::Culture::Set("pt-BR");
  Build();
  claimEverything();
  EXPECT_EQ(stockNow(), once) << "each task paid once in all";
  EXPECT_EQ(fv::Store::GetString("LoginTaskData12/22/2026"), claimed);
  for (Task* task : manager->taskList)
    EXPECT_FALSE(task->gameObject()->activeSelf()) << task->gameObject()->name();
  EXPECT_FALSE(Badge());
}

// Keys of past days go when a new day begins, so a clock moved back to a day already played
// would find its tasks unclaimed; such a day is over, at a start and while the game runs.
TEST_F(TaskTest, AClockMovedBackToADayAlreadyPlayedPaysItsTasksNoMore) {
  auto claimLogin = [&] {
    manager->AddTaskProgress(TaskType::LoginTask, 1);
    Row(TaskType::LoginTask)->CompleteTask();
    Run(0.35);
  };
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T10:00:00"));
  Build();
  claimLogin();
  const int paidOnce = fv::Store::GetInt("Meat", 0);
  ASSERT_GT(paidOnce, 0);
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-23T10:00:00"));
  Build();
  claimLogin();
  const int paidTwice = fv::Store::GetInt("Meat", 0);
  ASSERT_EQ(paidTwice, 2 * paidOnce);

  for (int i = 0; i < 3; ++i) {
    fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T11:00:00"));
    Build();
    for (Task* task : manager->taskList)
      EXPECT_FALSE(task->gameObject()->activeSelf()) << task->gameObject()->name();
    claimLogin();
    for (int h = 0; h < 3; ++h) manager->AddTaskProgress(TaskType::HuntTask, 1);
    Row(TaskType::HuntTask)->CompleteTask();
    EXPECT_FALSE(Badge());
    panel->Active();
    EXPECT_TRUE(panel->noTask->activeSelf());
    panel->UnActive();
    fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-23T11:00:00"));
    Build();
    claimLogin();
  }
  EXPECT_EQ(fv::Store::GetInt("Meat", 0), paidTwice) << "neither day paid again";

  // Moved back while the game runs, the same; the next day to come is a new one.
  Build();
  for (int h = 0; h < 3; ++h) manager->AddTaskProgress(TaskType::HuntTask, 1);
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T23:00:00"));
  Frame();
  EXPECT_FALSE(Row(TaskType::HuntTask)->gameObject()->activeSelf());
  EXPECT_FALSE(Badge());
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-24T09:00:00"));
  Frame();
  claimLogin();
  EXPECT_EQ(fv::Store::GetInt("Meat", 0), paidTwice + paidOnce);
}

// "12/11/2026" is 12 November to pt-BR and 11 December to en-US. A village that last played on
// 12 November and comes back on 11 December has written nothing that day: November's claim is
// not taken for a claim of today made before a change of region.
TEST_F(TaskTest, ADateTwoCulturesReadDifferentlyIsNotTakenForTodayOnTheDaysFirstStart) {
  struct CultureBack {
    ~CultureBack() { fv::Culture::Set("en-US"); }
  } back;
  fv::Culture::Set("pt-BR");
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-11-12T10:00:00"));
  Build();
  manager->AddTaskProgress(TaskType::LoginTask, 1);
  Row(TaskType::LoginTask)->CompleteTask();
  for (int i = 0; i < 2; ++i) manager->AddTaskProgress(TaskType::HuntTask, 1);
  Run(0.35);
  ASSERT_TRUE(fv::Store::HasKey("LoginTaskData12/11/2026"));

  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-11T10:00:00"));
  Build();
  EXPECT_FALSE(fv::Store::HasKey("LoginTaskData12/11/2026"));
  EXPECT_TRUE(Row(TaskType::LoginTask)->gameObject()->activeSelf());
  EXPECT_EQ(Row(TaskType::HuntTask)->taskData.Progress, 0);
  const int meat = fv::Store::GetInt("Meat", 0);
  manager->AddTaskProgress(TaskType::LoginTask, 1);
  Row(TaskType::LoginTask)->CompleteTask();
  EXPECT_GT(fv::Store::GetInt("Meat", 0), meat) << "today's task pays";
}

TEST_F(TaskTest, KeysOfEarlierDaysGoAtStartAndAtMidnightWhateverCultureWroteThem) {
  // 1 February in en-US: "01/02/2026" is today to pt-BR, so it may be today's key from before a
  // change of region and stays for the day; "1/5/2026" is 5 January here, and goes although
  // pt-BR would read 1 May.
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-02-01T09:00:00"));
  const char* rlm = "\u200F";
  const std::string arabic = std::string("31") + rlm + "/1" + rlm + "/2026";
  const std::vector<std::string> earlier = {
      "HuntTask1/31/2026",  "LoginTaskData1/20/2026", "FishTask31/01/2026",     "CropsTask2026/1/5",
      "WatchTask" + arabic, "FoodTask1/1/2020",       "HuntTaskData12/22/2025", "HuntTask1/5/2026"};
  const std::vector<std::string> stayUntilMidnight = {"CropsTask01/02/2026", "HuntTask2/1/2026",
                                                      "LoginTaskData2/1/2026"};
  for (const std::string& key : earlier)
    if (key.find("Data") != std::string::npos)
      fv::Store::SetString(key, R"({"Progress":1,"MaxProgress":1,"RewardCount":200,"Status":2})");
    else
      fv::Store::SetInt(key, 2);
  fv::Store::SetInt("CropsTask01/02/2026", 4);
  fv::Store::SetInt("HuntTask2/1/2026", 1);
  fv::Store::SetString("LoginTaskData2/1/2026",
                       R"({"Progress":1,"MaxProgress":1,"RewardCount":200,"Status":2})");
  // Keys that only look alike: another day's form with the other kind of value, no date, a
  // name that is no task, a day to come, other modules' dates and records.
  fv::Store::SetString("HuntTask1/20/2026", "a text where a count would be");
  fv::Store::SetInt("HuntTaskData1/20/2026", 3);
  fv::Store::SetInt("HuntTaskBest", 9);
  fv::Store::SetInt("HuntTask13/13/2026", 1);
  fv::Store::SetInt("Hunt1/20/2026", 1);
  fv::Store::SetInt("HuntTask2/3/2026", 1);
  fv::Store::SetString("FirstDate", "1/15/2026");
  fv::Store::SetInt("Meat", 500);
  const std::vector<fv::StoreEntry> before = fv::Store::Backend().Entries();
  auto kept = [&](const std::vector<std::string>& gone) {
    std::vector<fv::StoreEntry> out;
    for (const fv::StoreEntry& e : before)
      if (std::find(gone.begin(), gone.end(), e.key) == gone.end()) out.push_back(e);
    return out;
  };
  // The latest day played is the task manager's own key, written as the days go by.
  auto entries = [] {
    std::vector<fv::StoreEntry> out = fv::Store::Backend().Entries();
    std::erase_if(out, [](const fv::StoreEntry& e) { return e.key == "TaskDay"; });
    return out;
  };

  Build();
  EXPECT_EQ(entries(), kept(earlier)) << "every other key byte for byte";
  EXPECT_FALSE(Row(TaskType::LoginTask)->gameObject()->activeSelf()) << "claimed today";

  // Midnight while the game runs: the day that just ended goes too.
  fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-02-02T00:00:01"));
  Frame();
  std::vector<std::string> gone = earlier;
  gone.insert(gone.end(), stayUntilMidnight.begin(), stayUntilMidnight.end());
  EXPECT_EQ(entries(), kept(gone));
  EXPECT_EQ(fv::Store::GetString("TaskDay"), "2026-02-02");
  EXPECT_TRUE(Row(TaskType::LoginTask)->gameObject()->activeSelf()) << "a new day's task";
}

}  // namespace
