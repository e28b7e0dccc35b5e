/*
 * Checks the text format of scenarios, from source lines to parsed commands and from faulty lines
 * to error messages. Single-line cases go through one helper, which parses a line and hands back
 * its only command for the test to compare. Cases about headers, line numbers and refusals call
 * the parser directly, because they need the whole scenario or the error text. Nothing here runs a
 * command; only the parsed fields are compared.
 */
#include <gtest/gtest.h>

#include "platform/app/Scenario.h"

using namespace fv;
using Kind = ScenarioCommand::Kind;
using Op = ScenarioCommand::Op;

namespace {

// Parses a line that must yield exactly one command. The EXPECT checks record a failure but let
// the function go on, so an empty result falls back to a default command instead of calling
// front() on an empty list, which would be undefined.
ScenarioCommand ParseOne(const std::string& line) {
  Scenario s;
  std::string error;
  EXPECT_TRUE(Scenario::Parse(line, s, &error)) << line << ": " << error;
  EXPECT_EQ(s.commands().size(), 1u) << line;
  return s.commands().empty() ? ScenarioCommand{} : s.commands().front();
}

TEST(ScenarioParseTest, EveryCommandReadsItsArguments) {
  auto c = ParseOne("wait 1.5");
  EXPECT_EQ(c.kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(c.seconds, 1.5);

  c = ParseOne("tap Window/Close");
  EXPECT_EQ(c.kind, Kind::Tap);
  EXPECT_EQ(c.name, "Window/Close");

  // The three pointer commands share one argument form, so one loop covers them. Both -100 and
  // 250.5 are exact in a float, so rounding cannot upset the comparison.
  for (auto [text, kind] : {std::pair{"down -100 250.5", Kind::Down},
                            {"move -100 250.5", Kind::Move},
                            {"up -100 250.5", Kind::Up}}) {
    c = ParseOne(text);
    EXPECT_EQ(c.kind, kind) << text;
    EXPECT_EQ(c.point, (Vector2{-100, 250.5f})) << text;
  }

  c = ParseOne("restart");
  EXPECT_EQ(c.kind, Kind::Restart);
  EXPECT_EQ(c.seconds, 0);
  // The delay is optional: a bare restart gives 0 seconds, and +3600 gives 3600.
  EXPECT_EQ(ParseOne("restart +3600").seconds, 3600);

  // The lowest 32-bit value is the edge case: its digits without the sign, 2147483648, do not fit
  // in an int32_t. The same digits without the minus are refused in the bad-line table below.
  c = ParseOne("set Meat -2147483648");
  EXPECT_EQ(c.kind, Kind::SetInt);
  EXPECT_EQ(c.name, "Meat");
  EXPECT_EQ(c.intValue, INT32_MIN);

  // Quotes make a text even of digits; escapes keep quotes and backslashes inside.
  c = ParseOne(R"(set Record "12")");
  EXPECT_EQ(c.kind, Kind::SetText);
  EXPECT_EQ(c.text, "12");
  EXPECT_EQ(ParseOne(R"(set J "{\"a\":\"b\\c\"}")").text, R"({"a":"b\c"})");

  c = ParseOne("delete Guide");
  EXPECT_EQ(c.kind, Kind::Delete);
  EXPECT_EQ(c.name, "Guide");

  c = ParseOne("screenshot main/start.png");
  EXPECT_EQ(c.kind, Kind::Screenshot);
  EXPECT_EQ(c.name, "main/start.png");

  c = ParseOne("expect-active Board/Lamp false");
  EXPECT_EQ(c.kind, Kind::ExpectActive);
  EXPECT_FALSE(c.active);

  c = ParseOne("expect-sound Harvest");
  EXPECT_EQ(c.kind, Kind::ExpectSound);
  EXPECT_EQ(c.name, "Harvest");

  c = ParseOne("try-tap Canvas/Shop");
  EXPECT_EQ(c.kind, Kind::TryTap);
  EXPECT_EQ(c.name, "Canvas/Shop");
  EXPECT_EQ(ParseOne("expect-invariants").kind, Kind::ExpectInvariants);
  EXPECT_EQ(ParseOne("report-reached").kind, Kind::ReportReached);
  c = ParseOne("expect-reached areas");
  EXPECT_EQ(c.kind, Kind::ExpectReached);
  EXPECT_EQ(c.name, "areas");
}

TEST(ScenarioParseTest, ExpectOperatorsAndValueKinds) {
  struct Case {
    const char* line;
    Op op;
    bool number;
    const char* text;
  };
  // Quoting decides the kind of value: a bare 5 is a number, while "5" in quotes and the bare word
  // English are texts. The text field holds the value's characters in either case, and stays empty
  // for absent, which takes no value.
  for (const Case& k : {Case{"expect Meat == 5", Op::Equal, true, "5"},
                        Case{"expect Meat != 5", Op::NotEqual, true, "5"},
                        Case{"expect Meat < -3", Op::Less, true, "-3"},
                        Case{"expect Meat > 0", Op::Greater, true, "0"},
                        Case{R"(expect Lang == "5")", Op::Equal, false, "5"},
                        Case{"expect Lang == English", Op::Equal, false, "English"},
                        Case{"expect Guide absent", Op::Absent, false, ""}}) {
    const ScenarioCommand c = ParseOne(k.line);
    EXPECT_EQ(c.kind, Kind::Expect) << k.line;
    EXPECT_EQ(c.op, k.op) << k.line;
    EXPECT_EQ(c.valueIsNumber, k.number) << k.line;
    EXPECT_EQ(c.text, k.text) << k.line;
  }
}

TEST(ScenarioParseTest, ExpectTextTakesQuotedOrRestOfLine) {
  // Spaces around an unquoted text are dropped, while those between its words stay.
  EXPECT_EQ(ParseOne("expect-text Title/Label  Level 2 of 5  ").text, "Level 2 of 5");
  EXPECT_EQ(ParseOne("expect-text Timer 4m 05s # after the wait").text, "4m 05s");
  // Inside quotes the outer spaces survive and # does not start a comment.
  EXPECT_EQ(ParseOne(R"(expect-text Tip "  spaced # not a comment ")").text,
            "  spaced # not a comment ");
  // UTF-8 passes through untouched.
  EXPECT_EQ(ParseOne("expect-text Name \"\xD8\xA7\xD9\x84\xD9\x84\xD8\xAD\xD9\x85\"").text,
            "\xD8\xA7\xD9\x84\xD9\x84\xD8\xAD\xD9\x85");
}

TEST(ScenarioParseTest, CommentsBlankLinesAndSceneHeader) {
  Scenario s;
  std::string error;
  ASSERT_TRUE(Scenario::Parse("# scene: Showcase\r\n\n  # note\nwait 1 # one second\r\n\twait 2", s,
                              &error))
      << error;
  EXPECT_EQ(s.sceneName(), "Showcase");
  ASSERT_EQ(s.commands().size(), 2u);
  EXPECT_EQ(s.commands()[0].line, 4);
  EXPECT_EQ(s.commands()[1].line, 5);

  // The same Scenario is parsed into again while it still holds Showcase, so this also checks that
  // a new parse clears the old scene name.
  ASSERT_TRUE(Scenario::Parse("wait 1\n# scene: Late", s, &error));
  EXPECT_EQ(s.sceneName(), "") << "only the first line names the scene";

  // The start time may follow the scene among the comments above the first command.
  ASSERT_TRUE(
      Scenario::Parse("# scene: Main\n# note\n# clock: 2026-12-22T09:00:00\nwait 1\n", s, &error))
      << error;
  EXPECT_EQ(s.clock(), "2026-12-22T09:00:00");
  // As with the scene, the clock from the previous parse must not linger.
  ASSERT_TRUE(Scenario::Parse("wait 1\n# clock: 2026-12-22T09:00:00\n", s, &error));
  EXPECT_EQ(s.clock(), "") << "a clock line after the first command is a plain comment";
  ASSERT_TRUE(Scenario::Parse("# scene: Main\n# ads: fail:3\nwait 1\n", s, &error)) << error;
  EXPECT_EQ(s.ads(), "fail:3");
}

TEST(ScenarioParseTest, BadLinesReportTheirLineNumber) {
  struct Case {
    const char* source;
    const char* message;
  };
  // Each message is the expected start of the error, so a row may stop before the details.
  for (const Case& k : {
           Case{"wait 1\njump 3", "line 2: unknown command 'jump'"},
           Case{"# scene: Main\n# clock: 2026-12-22 09:00",
                "line 2: # clock: 2026-12-22 09:00 is not"},
           Case{"# ads: often", "line 1: # ads: often is not one of sim, off, skip, fail:N"},
           Case{"wait", "line 1: wait takes one argument"},
           Case{"\n\nwait soon", "line 3: wait needs a number"},
           Case{"wait -1", "line 1: wait needs a number of seconds from 0 to"},
           Case{"wait 9.3e16", "line 1: wait needs a number of seconds from 0 to"},
           Case{"wait 1e19", "line 1: wait needs a number"},
           Case{"wait inf", "line 1: wait needs a number"},
           Case{"restart +1e10", "line 1: restart takes an optional +SECONDS"},
           Case{"wait nan", "line 1: wait needs a number"},
           Case{"tap", "line 1: tap takes one argument"},
           Case{"down 1", "line 1: down takes 2 arguments"},
           Case{"move 1 y", "line 1: move needs two numbers"},
           Case{"restart soon", "line 1: restart takes an optional +SECONDS"},
           Case{"set Meat 2147483648", "line 1: set needs a 32-bit integer or a \"quoted text\""},
           Case{"set Meat lots", "line 1: set needs a 32-bit integer"},
           Case{"set Name \"open", "line 1: a quoted text is not closed"},
           Case{"set Name \"a\"b", "line 1: put a space after the closing quote"},
           Case{"expect Meat = 5", "line 1: expect knows ==, !=, <, > and absent"},
           Case{"expect Meat > many", "line 1: expect > needs a number"},
           Case{"expect Meat ==", "line 1: expect takes KEY == VALUE"},
           Case{"expect-active Lamp yes", "line 1: expect-active needs true or false"},
           Case{"expect-text Lamp", "line 1: expect-text takes NAME TEXT"},
           Case{"screenshot", "line 1: screenshot takes one argument"},
           Case{"try-tap", "line 1: try-tap takes one argument"},
           Case{"expect-invariants now", "line 1: expect-invariants takes no arguments"},
       }) {
    // A fresh scenario and error for each row keep an earlier row's message from satisfying a
    // later one.
    Scenario s;
    std::string error;
    EXPECT_FALSE(Scenario::Parse(k.source, s, &error)) << k.source;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind(k.message, 0), 0u) << k.source << " gave: " << error;
  }
}

// Relies on the path not existing on the machine that runs the test. The error must repeat the
// path, so that a failed load shows which scenario was asked for.
TEST(ScenarioParseTest, MissingFileNamesThePath) {
  Scenario s;
  std::string error;
  EXPECT_FALSE(Scenario::Load("/nonexistent/x.scn", s, &error));
  EXPECT_NE(error.find("/nonexistent/x.scn"), std::string::npos) << error;
}

}  // namespace
