/*
 * Checks the monkey script generator from listing to parsed commands. A fixed text listing is read
 * into objects with paths and flags, those objects and a set of options are turned into a script,
 * and the script is parsed back by Scenario, so the checks look at commands rather than at text.
 * The first test covers the reading alone; the other two share its listing and cover a plain round
 * and one with a prelude, favoured taps and required goals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "MonkeyScript.h"
#include "platform/app/Scenario.h"

using namespace fv;
using namespace fv::monkey;

namespace {

// A listing as the game prints it: two spaces a level, names with spaces, a name with a slash.
constexpr const char* kListing =
    "Main Camera [MainCamera] active Camera\n"
    "Canvas [Untagged] active RectTransform,Canvas\n"
    "  Shop Button [Untagged] active RectTransform,Image,Button\n"
    "  Panel [Untagged] inactive RectTransform,Image\n"
    "    Close [Untagged] active RectTransform,Button\n"
    "  a/b [Untagged] active RectTransform\n"
    "    Lost [Untagged] active RectTransform,Button\n"
    "Field [Ground] active SpriteRenderer,BoxCollider2D,Ground\n"
    "\n"
    "not a listing line\n";

std::vector<ListedObject> Listed() {
  std::istringstream in(kListing);
  return MonkeyScript::ReadListing(in);
}

TEST(MonkeyScriptTest, ListingGivesNameablePathsWithTheirState) {
  const std::vector<ListedObject> objects = Listed();
  struct Expected {
    const char* path;
    bool active;
    bool reactive;
  };
  // Indentation gives the path: Close, four spaces in, sits at level two under Panel, hence
  // Canvas/Panel/Close. The object named a/b is left out because its slash would read as two
  // levels, and Lost goes with it. Close stays active under an inactive Panel, so the flag is the
  // object's own state.
  const std::vector<Expected> expected = {
      {"Main Camera", true, false},       {"Canvas", true, false},
      {"Canvas/Shop Button", true, true}, {"Canvas/Panel", false, false},
      {"Canvas/Panel/Close", true, true}, {"Field", true, true},
  };
  // Stops the test on a mismatch, since the loop indexes objects by the expected size.
  ASSERT_EQ(objects.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(objects[i].path, expected[i].path);
    EXPECT_EQ(objects[i].active, expected[i].active) << expected[i].path;
    EXPECT_EQ(objects[i].reactive, expected[i].reactive) << expected[i].path;
  }
}

TEST(MonkeyScriptTest, ScriptIsRepeatableParsesAndTapsOnlyListedObjects) {
  const std::vector<ListedObject> objects = Listed();
  MonkeyOptions options;
  options.steps = 400;
  const std::string script = MonkeyScript::Generate(objects, options);
  EXPECT_EQ(script, MonkeyScript::Generate(objects, options)) << "a seed replays";
  // Only the seed changes here, so the scripts can differ only if it drives the choices.
  options.seed = 2;
  EXPECT_NE(script, MonkeyScript::Generate(objects, options));

  Scenario parsed;
  std::string error;
  ASSERT_TRUE(Scenario::Parse(script, parsed, &error)) << error;
  EXPECT_EQ(parsed.sceneName(), "Main");

  std::set<std::string> listed;
  for (const ListedObject& o : objects) listed.insert(o.path);
  using Kind = ScenarioCommand::Kind;
  std::set<Kind> seen;
  for (const ScenarioCommand& c : parsed.commands()) {
    seen.insert(c.kind);
    if (c.kind == Kind::TryTap) {
      EXPECT_TRUE(listed.count(c.name)) << c.name;
    }
    if (c.kind == Kind::Down || c.kind == Kind::Move || c.kind == Kind::Up) {
      EXPECT_LE(std::abs(c.point.x), 540) << "line " << c.line;
      EXPECT_LE(std::abs(c.point.y), 960) << "line " << c.line;
    }
  }
  // Set equality fails on a missing kind as well as on a new one, so the round must be long enough
  // for the rarer commands to turn up.
  EXPECT_EQ(seen, (std::set<Kind>{Kind::TryTap, Kind::Wait, Kind::Down, Kind::Move, Kind::Up,
                                  Kind::Restart, Kind::Screenshot, Kind::ExpectInvariants,
                                  Kind::Key, Kind::ReportReached}));
  EXPECT_EQ(parsed.commands().back().kind, Kind::ReportReached)
      << "each round says what it reached";
}

TEST(MonkeyScriptTest, AVillageRoundStartsFromItsPreludeMovesAsAPlayerAndMustReachAll) {
  MonkeyOptions options;
  options.steps = 400;
  options.prelude = "set Guide 1\nset Meat 500";
  // Favoured takes the bare object name, while the taps it leads to carry the full path.
  options.favoured = {"Shop Button"};
  options.afterRestart = "Canvas/Panel/Close";
  options.mustReach = {"areas"};
  Scenario parsed;
  std::string error;
  ASSERT_TRUE(Scenario::Parse(MonkeyScript::Generate(Listed(), options), parsed, &error)) << error;
  using Kind = ScenarioCommand::Kind;
  const std::vector<ScenarioCommand>& c = parsed.commands();
  ASSERT_GT(c.size(), 3u);
  // The village is in the store before the scene starts: the prelude opens the script.
  EXPECT_EQ(c[0].kind, Kind::SetInt);
  EXPECT_EQ(c[0].name, "Guide");
  EXPECT_EQ(c[1].name, "Meat");
  int moves = 0, leftFirst = 0, restarts = 0, others = 0;
  // Starts after the two prelude commands, which also keeps c[i - 2] in range.
  for (size_t i = 2; i + 1 < c.size(); ++i) {
    if (c[i].kind == Kind::TryTap && c[i].name == "Canvas/Shop Button") {
      ++moves;
      // The camera is given time to arrive, and mostly whatever covers the bar is left first.
      EXPECT_EQ(c[i + 1].kind, Kind::Wait) << "line " << c[i].line;
      leftFirst += c[i - 2].kind == Kind::Key && c[i - 1].kind == Kind::Wait;
    } else if (c[i].kind == Kind::TryTap) {
      ++others;
    }
    if (c[i].kind == Kind::Restart) {
      ++restarts;
      // The loop bound only guarantees c[i + 1]; the tap after the wait needs one more.
      ASSERT_LT(i + 2, c.size());
      EXPECT_EQ(c[i + 1].kind, Kind::Wait);
      EXPECT_EQ(c[i + 2].kind, Kind::TryTap);
      EXPECT_EQ(c[i + 2].name, "Canvas/Panel/Close") << "the welcome-back panel is closed";
    }
  }
  EXPECT_GT(moves, 20);
  // More than a third of the moves must follow a key and a wait: with 30 moves, at least 11.
  EXPECT_GT(leftFirst * 3, moves);
  EXPECT_GT(others, moves) << "navigation is favoured, not all there is";
  EXPECT_GT(restarts, 0);
  EXPECT_EQ(c[c.size() - 2].kind, Kind::ReportReached);
  EXPECT_EQ(c.back().kind, Kind::ExpectReached);
  EXPECT_EQ(c.back().name, "areas");
}

}  // namespace
