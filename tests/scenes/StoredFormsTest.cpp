/*
 * Pins the texts a village leaves in the store, from two sides. One test serialises records filled
 * in by hand and compares whole strings; the others start the main scene, let its own objects
 * write, and read the store back by key. The expected dates rest on the fixture's clock, which
 * stands at 22 December 2026, and on the month-first culture form. One test starts the scene twice
 * over the same store, so that what was written is also read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "altar/Sacrifice.h"
#include "economy/Dictionary.h"
#include "economy/ItemData.h"
#include "farming/Ground.h"
#include "farming/GroundData.h"
#include "husbandry/Animal.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/LivestockInfo.h"
#include "platform/core/SceneManager.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/Store.h"
#include "rewards/TaskData.h"
#include "rewards/TaskManager.h"
#include "rewards/TaskType.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMrg.h"

namespace flint {
namespace {

// Saved games and outside tools read these texts byte for byte: a reordered member or a
// renamed key strands every village stored before the change.
class StoredFormsTest : public testing::MainSceneFixture {};

TEST_F(StoredFormsTest, RecordTextsKeepTheirMembersInDeclarationOrder) {
  GroundData plot;
  plot.index = 2;
  plot.level = 1;
  plot.crop = "Wheat";
  plot.cropCount = 3;
  plot.harvestTime = "12/22/2026 9:05:00 AM";
  plot.harvestCount = 1;
  plot.needLevel = 2;
  plot.upgradePrice = 40;
  plot.upgradeGrowthPrice = 15;
  TaskData task;
  task.Progress = 2;
  task.MaxProgress = 5;
  // The record holds an item from the loaded content, but its text carries only the item's name,
  // "Meat".
  task.RewardItem = EconomyContent::Get().FindItem("Meat");
  ASSERT_TRUE(task.RewardItem);
  task.RewardCount = 300;
  // Stored as the number 1, so reordering the values of TaskStatus would change the meaning of
  // saved tasks.
  task.Status = TaskStatus::Completed;

  struct Case {
    const char* record;
    std::string text;
    const char* expected;
  };
  // Adjacent raw strings join into one text, so the records hold no line break. The never planted
  // plot pins the defaults: cropCount and needLevel are 1 rather than 0, and harvestTime is
  // 2020/1/1.
  const std::vector<Case> cases = {
      {"GroundData", fv::JsonUtil::ToJson(plot),
       R"({"index":2,"level":1,"crop":"Wheat","cropCount":3,"harvestTime":"12/22/2026 9:05:00 AM",)"
       R"("harvestCount":1,"needLevel":2,"upgradePrice":40,"upgradeGrowthPrice":15})"},
      {"a plot never planted", fv::JsonUtil::ToJson(GroundData{}),
       R"({"index":0,"level":0,"crop":"","cropCount":1,"harvestTime":"2020/1/1",)"
       R"("harvestCount":0,"needLevel":1,"upgradePrice":0,"upgradeGrowthPrice":0})"},
      {"TaskData", fv::JsonUtil::ToJson(task),
       R"({"Progress":2,"MaxProgress":5,"RewardItem":"Meat","RewardCount":300,"Status":1})"},
      {"LivestockInfo",
       fv::JsonUtil::ToJson(std::vector<LivestockInfo>{{"Rabbit", "12/22/2026 9:01:00 AM", 3}}),
       R"([{"name":"Rabbit","harvestTime":"12/22/2026 9:01:00 AM","harvestCount":3}])"},
      {"Sacrifice", fv::JsonUtil::ToJson(Sacrifice("Stone", 150)),
       R"({"needItem":"Stone","count":150})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.record;
}

TEST_F(StoredFormsTest, AFirstStartWritesOnlyWhatChanged) {
  // Absent keys mean defaults; a start that wrote them would hide which items were ever seen.
  StartMain();
  // Passes the first 60-second mark but not a second one, so Offline holds the stamp of 9:01:00
  // and not the time at which the run ended.
  Run(61);
  for (const char* key : {"Wood", "Meat", "WheatSeed", "Music", "Sound", "Shock", "LanguageType",
                          "Husbandry", "GetSeeds", "RandomSacrifice", "BuffType", "BuffTime",
                          "AltarTime", "GroundData0", "PlanterLevel"})
    EXPECT_FALSE(fv::Store::HasKey(key)) << key;
  // The 60-second cycle stamps the general date with long time of the device's culture.
  EXPECT_EQ(fv::Store::GetString("Offline"), "12/22/2026 9:01:00 AM");
}

TEST_F(StoredFormsTest, APlotIsStoredUnderItsPositionAmongItsSiblings) {
  StartMain();
  fv::GameObject* second = fv::SceneManager::Find("Ground1", true);
  ASSERT_TRUE(second);
  Ground* ground = second->GetComponent<Ground>();
  ASSERT_TRUE(ground);
  // A first start leaves plots unwritten, so the key exists only once the plot is saved
  // explicitly.
  ground->SaveData();
  ASSERT_EQ(second->transform()->GetSiblingIndex(), 1) << "the plots are their parent's children";
  const std::string key = "GroundData1";
  ASSERT_TRUE(fv::Store::HasKey(key));
  const fv::Json stored = fv::Json::parse(fv::Store::GetString(key));
  std::vector<std::string> members;
  // The expected list is not alphabetical, so this also relies on the parser giving members in the
  // order of the text.
  for (const auto& [name, value] : stored.items()) members.push_back(name);
  EXPECT_EQ(members, (std::vector<std::string>{"index", "level", "crop", "cropCount", "harvestTime",
                                               "harvestCount", "needLevel", "upgradePrice",
                                               "upgradeGrowthPrice"}));
}

TEST_F(StoredFormsTest, AnEmptiedPenIsStoredAsAnEmptyListAndReadBackEmpty) {
  StartMain();
  auto* pen = fv::SceneManager::FindObjectOfType<HusbandryManager>(true);
  ASSERT_TRUE(pen);
  ASSERT_TRUE(pen->SpawnAnimal("Rabbit"));
  // Each harvest waits out a growth; the animal leaves after its last one.
  for (int i = 0; i < 10 && !pen->livestockList.empty(); ++i) {
    Run(61);
    pen->HarvestAll();
  }
  // The loop stops after ten passes as well, so this tells an emptied pen from one whose animal
  // never left.
  ASSERT_TRUE(pen->livestockList.empty());
  EXPECT_EQ(fv::Store::GetString(Dictionary::Husbandry), "[]");

  StartMain();
  // The second start builds the scene again, so the pen is looked up anew instead of using the
  // pointer from the first.
  pen = fv::SceneManager::FindObjectOfType<HusbandryManager>(true);
  ASSERT_TRUE(pen);
  EXPECT_TRUE(pen->livestockList.empty());
  EXPECT_EQ(fv::Store::GetString(Dictionary::Husbandry), "[]") << "read as a list, not as absence";
}

TEST_F(StoredFormsTest, DayKeysCarryTheShortDateOfTheDeviceCulture) {
  StartMain();
  auto* tasks = fv::SceneManager::FindObjectOfType<TaskManager>(true);
  ASSERT_TRUE(tasks);
  tasks->AddTaskProgress(TaskType::CropsTask, 2);
  // The key is the task's name and the date with nothing between them. The fallback of -1 tells a
  // missing key from a stored 0.
  EXPECT_EQ(fv::Store::GetInt("CropsTask12/22/2026", -1), 2);

  UIMrg* mrg = fv::SceneManager::FindObjectOfType<UIMrg>(true);
  ASSERT_TRUE(mrg && mrg->DailyCheckInPanel());
  mrg->DailyCheckInPanel()->Active();
  Frame();
  EXPECT_EQ(fv::Store::GetString("FirstDate"), "12/22/2026");
}

}  // namespace
}  // namespace flint
