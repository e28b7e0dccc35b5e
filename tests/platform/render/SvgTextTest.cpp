/*
 * Runs gradient tags through NormalizeGradientUnits, which edits the SVG text in place and returns
 * how many attributes it changed. Each case checks both the text and that count.
 */
#include <gtest/gtest.h>

#include "platform/render/SvgText.h"

namespace {

TEST(SvgTextTest, BareGradientFractionsBecomePercentagesAndUserSpaceIsKept) {
  struct Case {
    const char* in;
    const char* out;
    int rewritten;
  };
  const Case cases[] = {
      {R"(<linearGradient id="a" x1="0" y1="0" x2="0" y2="1">)",
       R"(<linearGradient id="a" x1="0%" y1="0%" x2="0%" y2="100%">)", 4},
      {R"(<radialGradient id="g" cx="0.5" cy="0.4" r="0.6">)",
       R"(<radialGradient id="g" cx="50%" cy="40%" r="60%">)", 3},
      {R"(<linearGradient x1="0%" x2="100%">)", R"(<linearGradient x1="0%" x2="100%">)", 0},
      {R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" x2="200">)",
       R"(<linearGradient gradientUnits="userSpaceOnUse" x1="0" x2="200">)", 0},
      {R"(<rect x1="0" width="1"/>)", R"(<rect x1="0" width="1"/>)", 0},
  };
  for (const Case& c : cases) {
    // The stop's offset="1" is a bare fraction as well, yet it must come out unchanged and
    // uncounted: the first case gives 4, for x1, y1, x2 and y2 alone.
    std::string svg = std::string("<svg>") + c.in + "<stop offset=\"1\"/></svg>";
    EXPECT_EQ(fv::NormalizeGradientUnits(svg), c.rewritten) << c.in;
    EXPECT_EQ(svg, std::string("<svg>") + c.out + "<stop offset=\"1\"/></svg>") << c.in;
  }
}

}  // namespace
