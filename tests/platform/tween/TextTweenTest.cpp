#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestFixture.h"
#include "platform/tween/Tween.h"

using namespace fv;

TEST(TextRevealTest, CountsCodePointsAndKeepsTagsWhole) {
  struct Case {
    const char* full;
    int shown;
    const char* expected;
  };
  const Case cases[] = {
      {"Hello", 0, ""},
      {"Hello", 3, "Hel"},
      {"Hello", 9, "Hello"},
      {"caf\xc3\xa9!", 4, "caf\xc3\xa9"},               // é is two bytes
      {"\xe6\x9d\x91\xe5\xba\x84", 1, "\xe6\x9d\x91"},  // 村庄: three bytes each
      {"a\xf0\x9f\x94\xa5"
       "b",
       2, "a\xf0\x9f\x94\xa5"},  // a four-byte emoji
      {"<color=#ff0000>Red</color> sky", 2, "<color=#ff0000>Re"},
      {"<color=#ff0000>Red</color> sky", 3, "<color=#ff0000>Red</color>"},
      {"<b>x</b><i>y</i>", 1, "<b>x</b><i>"},  // tags after the last shown character go out
      {"1 < 2 > 0", 3, "1 <"},                 // not a tag: '<' without a letter after it
      {"<size=40>\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85</size>", 2, "<size=40>\xd8\xb3\xd9\x84"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.full);
    EXPECT_EQ(TextTween::Reveal(c.full, c.shown), c.expected);
  }
  EXPECT_EQ(TextTween::CountCharacters("<b>caf\xc3\xa9</b>"), 4);
  // Typing over an old text: the new characters replace the old ones one by one.
  EXPECT_EQ(TextTween::Reveal("Hi there", 2, "<b>Old text</b>"), "Hid text");
}

TEST_F(TweenTest, TypedTextEndsOnTheExactTextAndOnlyRebuildsOnNewCharacters) {
  std::string shown = "";
  std::vector<std::string> writes;
  const std::string full = "<color=#ff0000>Fire</color> \xe7\x81\xab";  // "Fire 火"
  bool done = false;
  Tween::Text([&] { return shown; },
              [&](std::string s) {
                shown = s;
                writes.push_back(s);
              },
              full, 3.f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { done = shown == full; });
  Frames(90);
  EXPECT_EQ(shown, "<color=#ff0000>Fir");  // 3 of 6 characters at half time
  Frames(90);
  EXPECT_TRUE(done);
  // One write per newly shown character (the first frames show none yet).
  EXPECT_EQ(writes.size(), 6u);
  for (const std::string& w : writes)
    EXPECT_EQ(TextTween::Reveal(full, TextTween::CountCharacters(w)), w);
}
