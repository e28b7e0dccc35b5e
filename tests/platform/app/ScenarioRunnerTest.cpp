/*
 * Drives ScenarioRunner with short scripts and a fake game. Most tests parse script text, pass it
 * to Run with a FakeHost, then read three results: the return value (0 when the script passes, 1
 * when a command fails), the error with its script line, and what the fake recorded. Compare and
 * CanvasToScreen are static and are called without a host. The hierarchy test also needs a real
 * scene, which is global state, so it resets the engine before and after.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"

using namespace fv;

namespace {

// A game reduced to a store and a frame counter.
class FakeHost : public ScenarioHost {
 public:
  // Only adds up the time asked for and leaves `frames` alone, so a test can tell a wait from a
  // tap, which goes through RunFrame.
  void RunFrames(double seconds) override { waited += seconds; }
  void RunFrame() override { ++frames; }
  std::optional<StoredValue> StoreRead(const std::string& key) override {
    auto it = values.find(key);
    // A missing key comes back as nullopt, not as 0 or an empty text; this is what lets `expect K
    // absent` and a stored 0 differ.
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool StoreWriteInt(const std::string& key, int32_t v, std::string*) override {
    // The first member says whether the value is a number. Text is stored as {false, 0, v}, so a
    // number and its text form never look alike.
    values[key] = {true, v, {}};
    return true;
  }
  bool StoreWriteText(const std::string& key, const std::string& v, std::string*) override {
    values[key] = {false, 0, v};
    return true;
  }
  bool StoreDelete(const std::string& key, std::string*) override {
    // Deleting a key that is not stored also succeeds.
    values.erase(key);
    return true;
  }
  bool Restart(double seconds, std::string*) override {
    restarts.push_back(seconds);
    return true;
  }
  bool Screenshot(const std::string&, std::string*) override { return true; }
  bool ScreenPointOf(const std::string& name, Vector2* at, std::string* error) override {
    // "Button" is the one object this game has. Other names take the failure path, and the text
    // set here reaches the run's error behind its "line N: " prefix.
    if (name != "Button") {
      *error = "no object named " + name;
      return false;
    }
    *at = {10, 20};
    return true;
  }
  // Shows the same text for every name, so an expect-text result here depends only on the text the
  // script expects.
  bool TextOf(const std::string&, std::string* text, std::string*) override {
    *text = "Level 2";
    return true;
  }
  bool CheckInvariants(std::string* error) override {
    // An empty `broken` means the invariants hold; a test puts a message in it to make the next
    // check fail with that message.
    if (broken.empty()) return true;
    *error = broken;
    return false;
  }
  // Empty by default, which the runner reports as a game that keeps no tally.
  std::vector<ReachedKind> Reached() override { return reached; }

  std::map<std::string, StoredValue> values;
  double waited = 0;
  int frames = 0;
  std::vector<double> restarts;
  std::string broken;
  std::vector<ReachedKind> reached;
};

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns one. A script that does not parse therefore fails the test but still hands back a
// Scenario.
Scenario Parse(const std::string& source) {
  Scenario s;
  std::string error;
  EXPECT_TRUE(Scenario::Parse(source, s, &error)) << error;
  return s;
}

TEST(ScenarioRunnerTest, CompareFollowsOperatorAndValueKind) {
  const std::optional<StoredValue> five = StoredValue{true, 5, {}};
  const std::optional<StoredValue> fiveText = StoredValue{false, 0, "5"};
  const std::optional<StoredValue> absent;
  struct Case {
    const char* line;
    const std::optional<StoredValue>& actual;
    bool pass;
    const char* found;
  };
  // The cases cover both sides of each limit, such as 5 < 6 and 5 < 5, then mixed kinds, then a
  // missing key. A missing key passes `!= 5` but fails `< 5`, since it has no value to order.
  for (const Case& k : {
           Case{"expect K == 5", five, true, "5"},
           Case{"expect K == 6", five, false, "5"},
           Case{"expect K != 6", five, true, "5"},
           Case{"expect K < 6", five, true, "5"},
           Case{"expect K < 5", five, false, "5"},
           Case{"expect K > 4", five, true, "5"},
           Case{"expect K > 5", five, false, "5"},
           // A number where text is stored (or the reverse) is a fault worth seeing.
           Case{"expect K == 5", fiveText, false, "\"5\""},
           Case{"expect K == \"5\"", five, false, "5"},
           Case{"expect K == \"5\"", fiveText, true, "\"5\""},
           Case{"expect K > 4", fiveText, false, "\"5\""},
           Case{"expect K == 5", absent, false, "absent"},
           Case{"expect K != 5", absent, true, "absent"},
           Case{"expect K < 5", absent, false, "absent"},
           Case{"expect K absent", absent, true, "absent"},
           Case{"expect K absent", five, false, "5"},
       }) {
    const Scenario s = Parse(k.line);
    std::string found;
    // Each script holds one command, so commands()[0] is the one under test. `found` is checked
    // for passing cases too: Compare fills it whatever the result, with quotes around text.
    EXPECT_EQ(ScenarioRunner::Compare(s.commands()[0], k.actual, &found), k.pass) << k.line;
    EXPECT_EQ(found, k.found) << k.line;
  }
}

TEST(ScenarioRunnerTest, FailingExpectStopsTheRunWithItsLine) {
  FakeHost host;
  ScenarioRunner runner(host);
  std::string error;
  const Scenario s = Parse("set Meat 3\n# comment\nexpect Meat == 3\nexpect Meat == 4\nwait 5");
  EXPECT_EQ(runner.Run(s, &error), 1);
  EXPECT_EQ(error, "line 4: expected Meat == 4, found 3");
  EXPECT_EQ(host.waited, 0) << "nothing after the failure runs";

  // The host keeps its store from one Run to the next, so "Al" set here is still what the `expect
  // Name absent` run finds.
  EXPECT_EQ(runner.Run(Parse("set Name \"Al\"\nexpect Name == \"Bob\""), &error), 1);
  EXPECT_EQ(error, "line 2: expected Name == \"Bob\", found \"Al\"");
  EXPECT_EQ(runner.Run(Parse("expect Name absent"), &error), 1);
  EXPECT_EQ(error, "line 1: expected Name absent, found \"Al\"");
  EXPECT_EQ(runner.Run(Parse("expect-text Title \"Level 3\""), &error), 1);
  EXPECT_EQ(error, "line 1: expected Title to show \"Level 3\", found \"Level 2\"");
  EXPECT_EQ(runner.Run(Parse("tap Nothing"), &error), 1);
  EXPECT_EQ(error, "line 1: no object named Nothing");
}

TEST(ScenarioRunnerTest, PassingScriptDrivesTheHost) {
  FakeHost host;
  ScenarioRunner runner(host);
  std::string error;
  // The waits add up to 2 + 0.5 = 2.5 seconds, and the two restarts record 60 and, with no
  // argument, 0. The last line also shows that expect-text takes text with spaces without quotes.
  const Scenario s = Parse(
      "set A 1\nset B \"x\"\ndelete A\nexpect A absent\nexpect B == \"x\"\nwait 2\nwait 0.5\n"
      "tap Button\nrestart +60\nrestart\nexpect-text T Level 2\n");
  EXPECT_EQ(runner.Run(s, &error), 0) << error;
  EXPECT_DOUBLE_EQ(host.waited, 2.5);
  EXPECT_EQ(host.frames, 2) << "a tap presses on one frame and releases on the next";
  EXPECT_EQ(host.restarts, (std::vector<double>{60, 0}));
}

TEST(ScenarioRunnerTest, TryTapSkipsWhatIsNotThereAndInvariantsStopTheRun) {
  FakeHost host;
  ScenarioRunner runner(host);
  std::string error;
  EXPECT_EQ(runner.Run(Parse("try-tap Gone\ntry-tap Button\nexpect-invariants"), &error), 0)
      << error;
  EXPECT_EQ(host.frames, 2) << "only the tap that found its object runs frames";

  host.broken = "Meat is held -3 times";
  // Only the first wait runs, so `waited` ends at 1; a run that carried on past the broken
  // invariant would reach 2.
  EXPECT_EQ(runner.Run(Parse("wait 1\nexpect-invariants\nwait 1"), &error), 1);
  EXPECT_EQ(error, "line 2: Meat is held -3 times");
  EXPECT_DOUBLE_EQ(host.waited, 1);
}

TEST(ScenarioRunnerTest, WhatPlayReachedIsReportedAndAKindReachedInPartFailsTheRun) {
  FakeHost host;
  ScenarioRunner runner(host);
  std::ostringstream report;
  runner.SetReport(&report);
  std::string error;
  EXPECT_EQ(runner.Run(Parse("report-reached"), &error), 1) << "a game that keeps no tally";
  EXPECT_EQ(error, "line 1: this game keeps no tally of what play reached");

  // Each entry holds the kind, what play reached and everything there is to reach. The two lists
  // of areas differ in order, so matching them by position would give a wrong result.
  host.reached = {{"areas", {"farm", "pen"}, {"altar", "pen", "farm"}},
                  {"panels", {}, {"Shop", "Bag"}}};
  // The report covers both kinds and is written even though the next line fails the run on areas:
  // farm and pen are reached, altar is not.
  EXPECT_EQ(runner.Run(Parse("report-reached\nexpect-reached areas"), &error), 1);
  EXPECT_EQ(report.str(), "reached areas 2 of 3: farm, pen\nreached panels 0 of 2: none\n");
  EXPECT_EQ(error, "line 2: play reached 2 of 3 areas; never altar");
  EXPECT_EQ(runner.Run(Parse("expect-reached rooms"), &error), 1);
  EXPECT_EQ(error, "line 1: the game keeps no tally of rooms; it keeps areas, panels");
  // Added last here but listed first in the full list: only membership counts.
  host.reached[0].reached.push_back("altar");
  EXPECT_EQ(runner.Run(Parse("expect-reached areas"), &error), 0) << error;
}

TEST(ScenarioRunnerTest, ExpectActiveReadsTheHierarchy) {
  Engine::Reset();
  SceneManager::Register("T", [](Scene& s) {
    GameObject* board = s.CreateObject("Board");
    s.CreateObject("Lamp", board->transform());
    // Only Board is switched off. Lamp is never touched, so reading it as inactive proves that the
    // parent's state counts and not just the object's own flag.
    board->SetActive(false);
  });
  SceneManager::LoadScene("T");
  FakeHost host;
  ScenarioRunner runner(host);
  std::string error;
  EXPECT_EQ(runner.Run(Parse("expect-active Board/Lamp false\nexpect-active Board false"), &error),
            0)
      << error;
  EXPECT_EQ(runner.Run(Parse("expect-active Board/Lamp true"), &error), 1);
  EXPECT_EQ(error, "line 1: expected Board/Lamp active true, found false");
  // Expecting false does not excuse a missing object: absent is an error, not another form of
  // inactive.
  EXPECT_EQ(runner.Run(Parse("expect-active Ghost false"), &error), 1);
  EXPECT_EQ(error, "line 1: no object named Ghost in the scene");
  Engine::Reset();
}

TEST(ScenarioRunnerTest, LeadingStoreWritesApplyBeforeTheGameAndRunOnce) {
  FakeHost host;
  ScenarioRunner runner(host);
  const Scenario s = Parse("set Guide 1\ndelete Story\nset Name \"x\"\nwait 1\nset Late 2\n");
  host.values["Story"] = {true, 1, {}};
  // Applies the commands before the first one that is not a store write: Guide, Story and Name
  // here, stopping at the wait.
  runner.ApplyLeadingStoreWrites(s);
  EXPECT_EQ(host.values.count("Story"), 0u);
  EXPECT_EQ(host.values.count("Guide"), 1u);
  EXPECT_EQ(host.values.count("Late"), 0u);  // behind a wait: written while the game runs
  // What the game does to a leading key before the run is not overwritten by the run.
  host.values["Guide"] = {true, 7, {}};
  std::string error;
  // Run must skip the writes already applied; repeating them would set Guide back from 7 to 1.
  // Late comes after the wait, so the run itself writes it.
  ASSERT_EQ(runner.Run(s, &error), 0) << error;
  EXPECT_EQ(host.values["Guide"].intValue, 7);
  EXPECT_EQ(host.values["Late"].intValue, 2);
  EXPECT_EQ(host.waited, 1);
}

TEST(ScenarioRunnerTest, CanvasPointsMapToScreenPixels) {
  // The canvas is 1920 high whatever the window: its centre is the screen's, y stays up.
  EXPECT_EQ(ScenarioRunner::CanvasToScreen({0, 0}, 540, 960), (Vector2{270, 480}));
  // A 960 high window halves canvas units: x is 270 - 540 / 2 = 0 and y is 480 + 960 / 2 = 960. At
  // 1920 high the scale is 1, so the next point is 540 + 200 and 960 - 400.
  EXPECT_EQ(ScenarioRunner::CanvasToScreen({-540, 960}, 540, 960), (Vector2{0, 960}));
  EXPECT_EQ(ScenarioRunner::CanvasToScreen({200, -400}, 1080, 1920), (Vector2{740, 560}));
}

}  // namespace
