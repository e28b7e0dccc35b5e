#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/RecordBounds.h"

using namespace fv;

namespace records {

struct Find {
  std::string itemName;
  int getCount = 0;
  bool operator==(const Find&) const = default;
};
FV_RECORD(Find, itemName, getCount)

}  // namespace records

namespace {

using records::Find;

std::string Finds(int n, const std::string& name = "WheatSeed") {
  std::vector<Find> list;
  for (int i = 0; i < n; ++i) list.push_back({name, i + 1});
  return JsonUtil::ToJson(list);
}

std::string Nested(size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// A record of `members` members, "m0":0 … : one plot record of 1.5 MB with 100 000 of them once
// took 14 s to start, since an ordered record looks each new member up among all before it.
std::string Wide(int members) {
  std::string text = "{\"itemName\":\"WheatSeed\"";
  for (int i = 0; i < members; ++i) text += ",\"m" + std::to_string(i) + "\":0";
  return text + "}";
}

class RecordBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::StartCapture(); }
  void TearDown() override { Log::StopCapture(); }
};

// A read within bounds keeps what fits, says what it left out, and reads the rest as an
// unbounded read would; text that is no record gives nothing.
TEST_F(RecordBoundsTest, AReadKeepsWhatFitsAndSaysWhatItLeftOut) {
  const RecordBounds room{3, 64, 16, 2};
  struct Case {
    const char* what;
    std::string text;
    std::optional<size_t> kept;  // nothing: unreadable
    const char* leftOut;         // "" when everything fitted
  } cases[] = {
      {"within", Finds(3), 3, ""},
      {"past its room", Finds(10000), 3, "holds more than 3 entries; the first 3 are kept"},
      {"one entry too long",
       "[" + Finds(1).substr(1, Finds(1).size() - 2) + R"(,{"itemName":")" + std::string(40, 'x') +
           R"(","getCount":1}])",
       1,
       "1 entry larger than 64 bytes, nested deeper than 2 levels or with a text longer than 16"},
      {"one entry too deep", R"([{"itemName":"WheatSeed","getCount":1},[[[]]]])", 1, "1 entry"},
      {"empty", "[]", 0, ""},
      {"not json", "[{\"itemName\":", std::nullopt, ""},
      {"an entry of the wrong shape", R"([{"itemName":5}])", std::nullopt, ""},
      {"a record, not a list", R"({"itemName":"A"})", std::nullopt, ""},
      {"trailing text", "[] x", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsonUtil::Bounded<std::vector<Find>> read =
        JsonUtil::ReadWithin<std::vector<Find>>(c.text, room);
    ASSERT_EQ(read.value.has_value(), c.kept.has_value());
    if (!c.kept) continue;
    EXPECT_EQ(read.value->size(), *c.kept);
    if (*c.kept) {
      EXPECT_EQ(read.value->front(), (Find{"WheatSeed", 1}));
    }
    EXPECT_NE(read.leftOut.find(c.leftOut), std::string::npos) << read.leftOut;
    EXPECT_EQ(read.mended(), *c.leftOut != '\0');
  }
  // A record's members are held to the same bounds; those that fit are laid over the base.
  JsonUtil::Bounded<Find> record =
      JsonUtil::ReadWithin<Find>(Wide(100000), {4, 64, 16, 1}, Find{"Old", 9});
  ASSERT_TRUE(record.value);
  EXPECT_EQ(*record.value, (Find{"WheatSeed", 9}));
  EXPECT_NE(record.leftOut.find("more than 4 members"), std::string::npos);
}

// Runaway texts are refused by the plain reads too, at once and without a crash: 400 KB of
// nested brackets, a record of 100 000 members, a list of 100 000 entries.
TEST_F(RecordBoundsTest, PlainReadsRefuseRunawayTextsWithAWarning) {
  EXPECT_FALSE(JsonUtil::FromJson<std::vector<Find>>(Nested(200000)));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "nested deeper than 8"));
  EXPECT_FALSE(JsonUtil::FromJson<Find>(Wide(100000)));
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "more than 4096 members"));
  EXPECT_FALSE(JsonUtil::FromJson<std::vector<Find>>(Finds(100000)));
  EXPECT_TRUE(JsonUtil::FromJson<std::vector<Find>>(Finds(4096)));

  EXPECT_FALSE(JsonWithinDepth(Nested(200000), 8));
  EXPECT_TRUE(JsonWithinDepth(Nested(8), 8));
  EXPECT_FALSE(JsonWithinDepth(Nested(9), 8));
}

// The check an import makes: the reason a text is past its bounds or no record, else nothing.
TEST_F(RecordBoundsTest, ACheckNamesWhatIsPastTheBounds) {
  const RecordBounds room{3, 64, 16, 2};
  EXPECT_EQ(CheckRecordText(Finds(3), room), std::nullopt);
  EXPECT_NE(CheckRecordText(Finds(4), room)->find("more than 3 entries"), std::string::npos);
  EXPECT_NE(CheckRecordText(Nested(200000), room)->find("nested deeper"), std::string::npos);
  EXPECT_TRUE(CheckRecordText("[{\"a\":}]", room));
  EXPECT_TRUE(CheckRecordText("plain text", room));
}

}  // namespace
