#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/app/App.h"
#include "platform/app/DemoScene.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

// The whole program in-process: argv in, exit code and both output streams out.
struct Outcome {
  int code;
  std::string out, err;
};

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterDemoScene();
    dir =
        fs::temp_directory_path() /
        ("fv-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Outcome Run(std::vector<std::string> args, const StartupHooks& hooks = {}) {
    args.insert(args.begin(), "flintvale");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = App::Run(static_cast<int>(argv.size()), argv.data(), hooks);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string err = ::testing::internal::GetCapturedStderr();
    return {code, out, err};
  }
  std::string Script(const std::string& text) {
    fs::create_directories(dir);
    const fs::path p = dir / "s.scn";
    std::ofstream(p) << text;
    return p.string();
  }
  std::string Data() const { return (dir / "data").string(); }

  fs::path dir;
};

TEST_F(AppTest, BadInputExitsTwoWithOneLineAndWritesNothing) {
  const std::string missing = (dir / "missing.scn").string();
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--frobnicate"},
           {"--size", "540by960"},
           {"--size", "0x960"},
           {"--seed", "-4"},
           {"--ads", "sometimes"},
           {"--clock", "2026-02-30T09:00:00"},
           {"--script", missing},
           {"--headless"},
           {"--headless", "--script", missing},
           {"--headless", "--list-objects", "--scene", "Nowhere"},
           {"store", "explode"},
           {"store", "get"},
       }) {
    std::vector<std::string> withData = args;
    withData.insert(withData.end(), {"--data-dir", Data()});
    const Outcome o = Run(withData);
    EXPECT_EQ(o.code, 2) << args[0] << ": " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_FALSE(fs::exists(Data())) << args[0] << " wrote the data folder";
  }
  const Outcome bad =
      Run({"--headless", "--script", Script("wait 1\nwait x\n"), "--data-dir", Data()});
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("line 2: wait needs a number"), std::string::npos) << bad.err;
  EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(AppTest, UncreatableDataFolderExitsTwo) {
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  const Outcome o =
      Run({"--headless", "--list-objects", "--data-dir", (dir / "file" / "sub").string()});
  EXPECT_EQ(o.code, 2);
  EXPECT_NE(o.err.find((dir / "file").string()), std::string::npos) << o.err;
}

TEST_F(AppTest, HelpListsTheOptions) {
  const Outcome o = Run({"--help"});
  EXPECT_EQ(o.code, 0);
  for (const char* option : {"--data-dir", "--headless", "--script", "--list-objects", "store"})
    EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(AppTest, ContentIsCheckedOnlyWhenAGameStarts) {
  int checks = 0;
  StartupHooks broken;
  broken.checkContent = [&](std::vector<std::string>& errors) {
    ++checks;
    errors.push_back("content/items.json: Meat: no icon");
    errors.push_back("content/crops.json: Wheat: no seed item");
    return false;
  };

  // Help and the store never start a game, so broken content must not stand in their way.
  EXPECT_EQ(Run({"--help"}, broken).code, 0);
  EXPECT_EQ(Run({"store", "set", "Meat", "3", "--data-dir", Data()}, broken).code, 0);
  EXPECT_EQ(Run({"store", "dump", "--data-dir", Data()}, broken).out, "Meat\tint\t3\n");
  EXPECT_EQ(checks, 0);
  fs::remove_all(Data());

  // Every way of starting the game stops on it, before the data folder exists; the window
  // start never gets as far as opening one.
  const std::string script = Script("# scene: Demo\nwait 1\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--script", script},
           {"--headless", "--list-objects"},
           {},
       }) {
    std::vector<std::string> withData = args;
    withData.insert(withData.end(), {"--data-dir", Data()});
    const Outcome o = Run(withData, broken);
    const std::string what = args.empty() ? "window" : args[1];
    EXPECT_EQ(o.code, 2) << what;
    EXPECT_NE(o.err.find("content/items.json: Meat: no icon\n"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("content/crops.json: Wheat: no seed item\n"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Data())) << what << " wrote the data folder";
  }
  EXPECT_EQ(checks, 3);

  StartupHooks sound;
  sound.checkContent = [&](std::vector<std::string>&) {
    ++checks;
    return true;
  };
  EXPECT_EQ(
      Run({"--headless", "--list-objects", "--scene", "Demo", "--data-dir", Data()}, sound).code,
      0);
  EXPECT_EQ(checks, 4);
}

TEST_F(AppTest, FailingExpectExitsOneWithItsLine) {
  const Outcome o =
      Run({"--headless", "--script",
           Script("# scene: Demo\nwait 1.2\nexpect DemoTicks == 1\nexpect DemoTicks == 7\n"),
           "--data-dir", Data()});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 4: expected DemoTicks == 7, found 1"), std::string::npos) << o.err;
}

TEST_F(AppTest, InvariantsNameEveryBrokenRecordAndTheGamesOwnRules) {
  StartupHooks hooks;
  hooks.checkInvariants = [](std::vector<std::string>& problems) {
    problems.push_back("Meat is held -1 times");
  };
  // Plain texts and well-formed records pass; a record cut short does not.
  const std::string script = Script(
      "# scene: Demo\nset Good \"[1, {\\\"a\\\": 2}]\"\nset Cut \"{\\\"a\\\": 1\"\n"
      "set Note \"plain\"\nset Count 3\nexpect-invariants\n");
  Outcome o = Run({"--headless", "--script", script, "--data-dir", Data()});
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(o.err.find("line 6: the stored record Cut does not parse as JSON\n"), std::string::npos)
      << o.err;

  // The game's rules are reported after the store's.
  o = Run({"--headless", "--script", script, "--data-dir", Data()}, hooks);
  EXPECT_EQ(o.code, 1);
  EXPECT_NE(
      o.err.find("line 6: the stored record Cut does not parse as JSON; Meat is held -1 times"),
      std::string::npos)
      << o.err;
}

TEST_F(AppTest, ListObjectsPrintsTheTreeAfterTheFirstFrame) {
  const Outcome o = Run({"--headless", "--list-objects", "--scene", "Demo", "--data-dir", Data()});
  ASSERT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("Board [Untagged] active\n  Lamp [Untagged] inactive\n"), std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("Counter [Untagged] active DemoCounter\n"), std::string::npos) << o.out;
}

TEST_F(AppTest, StoreCommandsSetGetDumpAndDelete) {
  auto store = [&](std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.insert(args.end(), {"--data-dir", Data()});
    return Run(args);
  };
  // Reading a folder with no game creates nothing.
  EXPECT_EQ(store({"dump"}).out, "");
  EXPECT_FALSE(fs::exists(Data()));

  EXPECT_EQ(store({"set", "Meat", "-12"}).code, 0);
  EXPECT_EQ(store({"set", "Code", "007", "--text"}).code, 0);
  EXPECT_EQ(store({"set", "Big", "2147483648"}).code, 0);  // too big for 32 bits: text
  EXPECT_EQ(store({"set", "Note", "two\twords"}).code, 0);
  EXPECT_EQ(store({"set", "Name", "\xE7\x9F\xB3"}).code, 0);
  EXPECT_EQ(store({"dump"}).out,
            "Big\ttext\t2147483648\nCode\ttext\t007\nMeat\tint\t-12\nName\ttext\t\xE7\x9F\xB3\n"
            "Note\ttext\ttwo\\twords\n");
  EXPECT_EQ(store({"get", "Code"}).out, "007\n");

  EXPECT_EQ(store({"delete", "Meat"}).code, 0);
  const Outcome gone = store({"get", "Meat"});
  EXPECT_EQ(gone.code, 1);
  EXPECT_NE(gone.err.find("no key Meat"), std::string::npos) << gone.err;
}

}  // namespace

namespace {

TEST_F(AppTest, WallClockFollowsVirtualFramesAndRestartMovesItOn) {
  const Outcome o =
      Run({"--headless", "--clock", "2026-12-22T09:00:00", "--data-dir", Data(), "--script",
           Script("# scene: Demo\n"
                  "wait 2.5\n"
                  "expect DemoSeen == \"2026-12-22T09:00:02\"\n"
                  "restart +3600\n"
                  "wait 1.1\n"
                  "expect DemoSeen == \"2026-12-22T10:00:03\"\n")});
  EXPECT_EQ(o.code, 0) << o.err;
}

}  // namespace
