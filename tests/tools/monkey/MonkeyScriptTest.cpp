/*
 * Feeds a fixed object listing through MonkeyScript::ReadListing and checks the two ends of the
 * tool: the objects that come out, and the random scripts Generate builds from them. The first
 * test pins paths and flags. The second reuses the same objects to generate a script, then runs it
 * through the real Scenario parser, so text the parser rejects fails here.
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

// Parses afresh on each call, so the tests share the text but no state.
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
  // Neither "a/b" nor its child "Lost" may appear: a slash inside a name would read as one more
  // level of the path. "Close" stays active under an inactive "Panel", so the flag is the object's
  // own and not its parents'. "Field" counts as reactive without a Button.
  const std::vector<Expected> expected = {
      {"Main Camera", true, false},       {"Canvas", true, false},
      {"Canvas/Shop Button", true, true}, {"Canvas/Panel", false, false},
      {"Canvas/Panel/Close", true, true}, {"Field", true, true},
  };
  // Stops here on a mismatch, because the loop indexes both lists by the same i.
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
  // Long enough for every command kind to turn up in the check of `seen` below.
  options.steps = 400;
  const std::string script = MonkeyScript::Generate(objects, options);
  EXPECT_EQ(script, MonkeyScript::Generate(objects, options)) << "a seed replays";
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
    // Points are measured from the centre, so one bound on the absolute value covers both sides,
    // edges included.
    if (c.kind == Kind::Down || c.kind == Kind::Move || c.kind == Kind::Up) {
      EXPECT_LE(std::abs(c.point.x), 540) << "line " << c.line;
      EXPECT_LE(std::abs(c.point.y), 960) << "line " << c.line;
    }
  }
  // Equality works both ways: a kind that never came up fails, and so does one not listed here.
  EXPECT_EQ(seen, (std::set<Kind>{Kind::TryTap, Kind::Wait, Kind::Down, Kind::Move, Kind::Up,
                                  Kind::Restart, Kind::Screenshot, Kind::ExpectInvariants}));
  EXPECT_EQ(parsed.commands().back().kind, Kind::ExpectInvariants);
}

}  // namespace
