/*
 * Checks how tagged text is parsed into characters with a look for each, and how broken UTF-8 is
 * decoded. Plain encodes the parsed characters again so that they can be compared with ordinary
 * literals.
 */
#include <gtest/gtest.h>

#include "platform/text/RichText.h"

namespace fv {
namespace {

std::string Plain(const StyledText& t) {
  std::string out;
  for (char32_t c : t.chars) RichText::Encode(c, out);
  return out;
}

TEST(RichText, TagsBecomeLooksAndMalformedOnesStay) {
  const TextAttributes base{Color{1, 1, 1, 0.5f}, false, 32};
  struct Case {
    const char* in;
    const char* shown;
  };
  for (const Case& c : {Case{"<b>Wood</b>", "Wood"}, Case{"<color=#00FF00>Moss</color>!", "Moss!"},
                        Case{"<size=48>big</size>", "big"}, Case{"a < b > c", "a < b > c"},
                        Case{"<color=green>x</color>", "<color=green>x</color>"},
                        Case{"<size=abc>x", "<size=abc>x"}, Case{"x</b>", "x</b>"},
                        Case{"<i>x</i>", "<i>x</i>"}, Case{"<b>open", "open"}}) {
    EXPECT_EQ(Plain(RichText::Parse(c.in, base, true)), c.shown) << c.in;
  }
  // With the last argument false, tags are ordinary text.
  EXPECT_EQ(Plain(RichText::Parse("<b>Wood</b>", base, false)), "<b>Wood</b>");
}

TEST(RichText, NestedTagsUnwindInOrder) {
  const TextAttributes base{Color{1, 1, 1, 0.5f}, false, 32};
  StyledText t =
      RichText::Parse("<color=#FF0000>r<size=900><b>B</b>s</size>r</color>n", base, true);
  ASSERT_EQ(Plain(t), "rBsrn");
  // Each character holds an index into the table of looks, not a look of its own.
  auto look = [&](size_t i) { return t.looks[t.look[i]]; };
  EXPECT_EQ(look(0).color, (Color{1, 0, 0, 0.5f}));  // the label's fade survives the tag
  EXPECT_TRUE(look(1).bold);
  // The 900 asked for is cut to the largest size allowed.
  EXPECT_EQ(look(1).pixelSize, RichText::kMaxPixelSize);
  EXPECT_FALSE(look(2).bold);
  EXPECT_EQ(look(3).pixelSize, 32);
  EXPECT_EQ(look(4), base);
}

TEST(RichText, MalformedUtf8BecomesReplacementCharacters) {
  // FF and both bytes of the unfinished E4 B8 give one replacement each, three in all. The
  // complete but overlong pair below gives a single one.
  EXPECT_EQ(RichText::Decode("a\xC3\xA3\xFF\xE4\xB8"),
            (std::u32string{U'a', U'ã', 0xFFFD, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(RichText::Decode("\xC0\xAF"), (std::u32string{0xFFFD}));  // overlong "/"
}

}  // namespace
}  // namespace fv
