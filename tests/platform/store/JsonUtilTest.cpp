/*
 * Checks the JSON text that records are stored as, in both directions: ToJson against exact
 * strings, FromJson for whole values, and Overlay for laying a partial text over an existing
 * record. FromJson and Overlay differ on failure, the first giving nothing or a fallback and the
 * second leaving its target as it was. The log is captured around each test, so warnings can be
 * checked too.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/JsonUtil.h"

using namespace fv;

namespace records {

struct GetItem {
  std::string itemName;
  int getCount = 0;
  bool operator==(const GetItem&) const = default;
};
FV_RECORD(GetItem, itemName, getCount)

enum class Stage { Empty, Growing, Ready };

// An authored record with defaults that stored text only partly overrides.
struct Plot {
  int level = 0;
  std::string harvestTime = "2020/1/1";
  Stage stage = Stage::Empty;
  float growSeconds = 30;
  bool watered = false;
  std::vector<GetItem> finds;
  bool operator==(const Plot&) const = default;
};
FV_RECORD(Plot, level, harvestTime, stage, growSeconds, watered, finds)

}  // namespace records

namespace {

using records::GetItem;
using records::Plot;

class JsonUtilTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override { Log::StopCapture(); }
};

TEST_F(JsonUtilTest, WritesTheStoredTextsExactly) {
  // itemName before getCount: declaration order, not alphabetical.
  EXPECT_EQ(JsonUtil::ToJson(std::vector<GetItem>{{"WheatSeed", 1}}),
            R"([{"itemName":"WheatSeed","getCount":1}])");
  EXPECT_EQ(JsonUtil::ToJson(std::vector<GetItem>{}), "[]");
  EXPECT_EQ(JsonUtil::ToJson(GetItem{"Boar", 2}), R"({"itemName":"Boar","getCount":2})");
  EXPECT_EQ(JsonUtil::ToJson(static_cast<const GetItem*>(nullptr)), "null");
  EXPECT_EQ(JsonUtil::ToJson(std::optional<GetItem>{}), "null");
  Plot plot;
  plot.stage = records::Stage::Ready;
  plot.finds = {{"CornSeed", 3}};
  // The enum is stored as its number, Ready being 2, so reordering Stage would change what already
  // stored texts mean.
  EXPECT_EQ(JsonUtil::ToJson(plot),
            R"({"level":0,"harvestTime":"2020/1/1","stage":2,"growSeconds":30.0,)"
            R"("watered":false,"finds":[{"itemName":"CornSeed","getCount":3}]})");
}

TEST_F(JsonUtilTest, ReadsBackWhatItWrote) {
  std::vector<GetItem> finds = {{"WheatSeed", 1}, {"Café", -4}};
  EXPECT_EQ(JsonUtil::FromJson<std::vector<GetItem>>(JsonUtil::ToJson(finds)), finds);

  // An empty list is a present, empty list, not a missing one.
  std::optional<std::vector<GetItem>> none = JsonUtil::FromJson<std::vector<GetItem>>("[]");
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());

  Plot plot;
  plot.level = 3;
  plot.finds = finds;
  EXPECT_EQ(JsonUtil::FromJson<Plot>(JsonUtil::ToJson(plot)), plot);
  // A null reads as nothing but is not an error, so the capture must still be empty afterwards.
  EXPECT_EQ(JsonUtil::FromJson<GetItem>("null"), std::nullopt);
  EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(JsonUtilTest, UnreadableTextGivesNothingAndAWarning) {
  const char* records[] = {
      "",
      "{",
      "not json",
      "[1,2]",
      R"({"itemName":5})",
      R"({"itemName":"A","getCount":"many"})",
      R"({"itemName":"A","getCount":null})",
  };
  for (const char* text : records) {
    // The check below proves a warning for this text only if restarting drops the lines captured
    // before it.
    Log::StartCapture();
    EXPECT_EQ(JsonUtil::FromJson<GetItem>(text), std::nullopt) << text;
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "cannot read the stored text")) << text;
  }
  // One bad entry refuses the whole list, and a list inside quotes is a string, not a list.
  const char* lists[] = {"]", R"({"a":1})", R"([{"getCount":"x"}])", "[1]", R"("[]")"};
  for (const char* text : lists) {
    Log::StartCapture();
    EXPECT_EQ(JsonUtil::FromJson<std::vector<GetItem>>(text), std::nullopt) << text;
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "cannot read the stored text")) << text;
  }
  EXPECT_EQ(JsonUtil::FromJson<GetItem>("{oops", GetItem{"Fallback", 1}), (GetItem{"Fallback", 1}));
}

TEST_F(JsonUtilTest, OverlayReplacesOnlyTheFieldsInTheText) {
  Plot authored;
  // 45 differs from the default 30, so a record rebuilt from defaults would be caught.
  authored.growSeconds = 45;
  authored.finds = {{"WheatSeed", 1}};

  Plot plot = authored;
  // The key that matches no field is skipped and does not make the overlay fail.
  ASSERT_TRUE(JsonUtil::Overlay(R"({"level":2,"harvestTime":"2026/12/22","unknown":1})", plot));
  EXPECT_EQ(plot.level, 2);
  EXPECT_EQ(plot.harvestTime, "2026/12/22");
  EXPECT_EQ(plot.growSeconds, 45);
  EXPECT_EQ(plot.finds, authored.finds);

  // A text that fails halfway leaves no half-applied record behind.
  plot = authored;
  // level is readable and comes before the bad watered, so the comparison below would find 7
  // instead of 0 if fields were applied one by one.
  EXPECT_FALSE(JsonUtil::Overlay(R"({"level":7,"watered":"yes"})", plot));
  EXPECT_EQ(plot, authored);
}

}  // namespace
