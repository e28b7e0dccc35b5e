// `save import` holds every record of a file to the bounds its module reads it within: a file
// past them, or one that is no save at all, is refused and changes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "economy/EconomyContent.h"
#include "farming/GroundData.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/LivestockInfo.h"
#include "platform/app/App.h"
#include "platform/app/SaveFile.h"
#include "platform/store/JsonUtil.h"
#include "platform/time/Culture.h"
#include "platform/time/DateTime.h"
#include "rewards/GetItem.h"
#include "scenes/GameContent.h"
#include "scenes/StoredRecordBounds.h"

namespace flint::testing {
namespace {

namespace fs = std::filesystem;

// What one run of the program leaves. Output and errors are kept apart because refusals are looked
// for in err and stored values in out.
struct Outcome {
  int code;
  std::string out, err;
};

// Runs the whole program inside the test process, on a folder named after the process id so that
// test processes running side by side do not share a store.
class StoredRecordBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("fv-bounds-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    hooks.checkContent = LoadGameContent;
    // Gives the program the same check that the first test calls directly, so both tests hold
    // records to one set of bounds.
    hooks.checkStoredValue = CheckStoredValue;
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Run(std::vector<std::string> args) {
    args.insert(args.begin(), "flintvale");
    // Every run of a test gets the same data folder, so a value set by one run is there for the
    // next.
    args.insert(args.end(), {"--data-dir", (dir / "data").string(), "--culture", "en-US"});
    // These pointers lead into the strings of args, which must not change until App::Run has
    // returned.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = fv::App::Run(static_cast<int>(argv.size()), argv.data(), hooks);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
  }
  std::string File(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // run opens the file.
    std::ofstream(p) << text;
    return p.string();
  }
  // Builds a save that differs only in its number of animals, so a refusal can be put down to the
  // size of the pen. It holds no Wood, which the import test relies on.
  static std::string Save(size_t animals) {
    fv::SaveFile file;
    file.culture = "en-US";
    std::vector<LivestockInfo> herd(animals, {"Boar", "12/22/2026 9:00:00 AM", 2});
    file.entries = {{"Guide", int32_t{1}}, {"Husbandry", fv::JsonUtil::ToJson(herd)}};
    return file.Write();
  }

  fs::path dir;
  fv::StartupHooks hooks;
};

// Whatever the culture writes its dates in, a full pen, a plot and the seeker's finds as the game
// writes them fit the bounds they are read within.
TEST_F(StoredRecordBoundsTest, WhatTheGameWritesFitsInEveryCulture) {
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameContent(errors));
  // The limit comes from the loaded content, so the test follows a change to the house; the
  // content must be loaded first.
  const int room =
      HusbandryManager::RoomAtTop(EconomyContent::Get().Building(HusbandryContent::Get().house));
  // Month, day, hour, minute and second all take two digits here, also on a 12-hour clock
  // (11:59:59), which makes the written dates long.
  const fv::DateTime late = *fv::DateTime::ParseIso("2026-12-22T23:59:59");
  for (const std::string& culture : fv::Culture::Shipped()) {
    SCOPED_TRACE(culture);
    fv::Culture::Set(culture);
    const std::string when = fv::Culture::FormatGeneral(late);
    std::vector<LivestockInfo> herd(static_cast<size_t>(room), {"Rabbit", when, 12});
    GroundData plot;
    plot.crop = "Sugarcane";
    plot.harvestTime = when;
    std::vector<GetItem> finds;
    // One find for each seed in the content, with a five-digit count, makes this list as long as
    // the kinds of seed allow.
    for (const auto& item : EconomyContent::Get().items)
      if (item->type == ItemType::Seed) finds.emplace_back(item->name(), 99999);
    const std::pair<const char*, std::string> records[] = {
        {"Husbandry", fv::JsonUtil::ToJson(herd)},
        {"GroundData9", fv::JsonUtil::ToJson(plot)},
        {"GetSeeds", fv::JsonUtil::ToJson(finds)},
    };
    // No value returned means the record is accepted. EXPECT lets the loop go on after a failure,
    // so the remaining cultures are still tried and the culture is set back at the end.
    for (const auto& [key, text] : records)
      EXPECT_EQ(CheckStoredValue({key, text}), std::nullopt) << key << " " << text;
  }
  fv::Culture::Set("en-US");
}

TEST_F(StoredRecordBoundsTest, AnImportPastARecordsBoundsIsRefusedAndChangesNothing) {
  // Wood is the marker for both outcomes: it must still be 300 after each refusal and be gone
  // after the import that succeeds.
  ASSERT_EQ(Run({"store", "set", "Wood", "300"}).code, 0);
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameContent(errors));
  const size_t room = static_cast<size_t>(
      HusbandryManager::RoomAtTop(EconomyContent::Get().Building(HusbandryContent::Get().house)));

  // The first case is one animal over the limit, the smallest herd that must be refused. The
  // second is 200000 opening and 200000 closing brackets: they balance, but a reader that recursed
  // once per bracket would go 200000 calls deep.
  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"a pen past its room", Save(room + 1), "its value of Husbandry holds more than"},
      {"400 KB of nested brackets", std::string(200000, '[') + std::string(200000, ']'),
       "not a saved game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome refused = Run({"save", "import", File("refused.save", c.text)});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
    EXPECT_EQ(Run({"store", "get", "Wood"}).out, "300\n");
  }

  // Exactly the room is still accepted, so together with the refused room + 1 this fixes the limit
  // from both sides.
  const Outcome imported = Run({"save", "import", File("full.save", Save(room))});
  EXPECT_EQ(imported.code, 0) << imported.err;
  // The imported save has no Wood, so exit code 1 for the missing key shows that import replaces
  // the store's contents and does not merge into them.
  EXPECT_EQ(Run({"store", "get", "Wood"}).code, 1) << "the village was replaced";
}

}  // namespace
}  // namespace flint::testing
