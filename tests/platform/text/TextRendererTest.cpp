/*
 * Checks how text is broken into lines and runs, and how it is drawn into bitmaps. Tests of order,
 * fonts, breaks and positions read the Layout from TextLayout::Build, while tests of looks, sizes
 * and caching use the RGBA bitmap from TextRenderer::Render. Small helpers turn a bitmap's alpha
 * into ink per column or the rows that hold ink, so shapes compare without stored pictures. The
 * renderer must be initialised first; its bitmap cache and the Han variant are static state shared
 * by the tests.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Paths.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TranslationService.h"
#include "support/LineBreaks.h"

namespace fv {
namespace {

// One initialised renderer serves the whole suite, so bitmaps cached by one test can still be
// there in the next. Tests of the cache therefore compare against a count taken within the test,
// not an absolute number.
class TextRendererTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  }
  // The open fonts and cached bitmaps go with the suite, as they go with the game.
  static void TearDownTestSuite() { TextRenderer::Shutdown(); }
  // The variant is static and would outlive a test that switches it on, so each test starts from
  // false.
  void SetUp() override { TextRenderer::SetHanVariant(false); }
};

// Works only for surfaces of four bytes per pixel with alpha in the last byte, as RGBA32 has. Rows
// are stepped by pitch, which is in bytes and may be more than w * 4: with pitch 40, pixel (2, 1)
// has its alpha at 40 + 8 + 3 = 51. The caller keeps x and y in range.
Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4 + 3];
}

// Ink per column, so bitmaps drawn on different baselines still compare.
std::vector<int> ColumnInk(const SDL_Surface* s, int columns) {
  // The result has exactly the asked number of columns; those past the surface's right edge stay
  // 0.
  std::vector<int> ink(columns, 0);
  for (int x = 0; x < std::min(columns, s->w); ++x)
    for (int y = 0; y < s->h; ++y) ink[x] += AlphaAt(s, x, y);
  return ink;
}

// Sums the differences over the columns both have and ignores the rest: {10, 0, 5} against {7, 4}
// gives 3 + 4 = 7.
long Distance(const std::vector<int>& a, const std::vector<int>& b) {
  long d = 0;
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) d += std::abs(a[i] - b[i]);
  return d;
}

// First and last rows holding any ink.
std::pair<int, int> InkRows(const SDL_Surface* s) {
  // These starting values lose to the first inked pixel. A bitmap without one gives {h, -1}, so
  // top is then greater than bottom. Alpha of 64 or less doesn't count, which leaves out the faint
  // fringe of antialiasing.
  int top = s->h, bottom = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (AlphaAt(s, x, y) > 64) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return {top, bottom};
}

// The assertions cover loading the texts and writing the PNG; the stacked lines themselves are
// there to be looked at.
TEST_F(TextRendererTest, SixLanguagesRenderIntoOnePicture) {
  std::string error;
  ASSERT_TRUE(TranslationService::Load(Paths::Content() + "/text", &error)) << error;
  TextStyle style;
  style.pixelSize = 64;
  style.color = Color{0.1f, 0.08f, 0.05f, 1};
  std::vector<std::shared_ptr<const RenderedText>> lines;
  for (const char* set :
       {"English", "Chinese", "ChineseTraditional", "Arabic", "Indonesia", "Portuguese"}) {
    TranslationService::SetCurrentLanguage(set);
    lines.push_back(TextRenderer::Render(TranslationService::Get("Showcase"), style));
  }
  // The sheet is as wide as the widest line and as high as all of them together. The 20 pixels
  // added make a margin of 10 on every side, matching the start at (10, 10).
  int w = 0, h = 0;
  for (const auto& l : lines) {
    w = std::max(w, l->width);
    h += l->height;
  }
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, w + 20, h + 20, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 250, 240, 220, 255));
  SDL_Rect at{10, 10, 0, 0};
  for (const auto& l : lines) {
    // Blending lets the sheet's background show through the transparent parts of the text, which
    // would otherwise overwrite it.
    SDL_SetSurfaceBlendMode(l->surface, SDL_BLENDMODE_BLEND);
    // SDL takes only the position from the target rectangle and writes the drawn size back into
    // it, so the step down to the next line is added by hand.
    SDL_BlitSurface(l->surface, nullptr, sheet, &at);
    at.y += l->height;
  }
  const std::string png = Paths::Build() + "/text_languages.png";
  EXPECT_EQ(IMG_SavePNG(sheet, png.c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(sheet);
}

// A letter measured alone has its isolated form, which is wider than the form it takes inside a
// word. Without joining, the word would be about as wide as its four letters added up.
TEST_F(TextRendererTest, ArabicLettersJoin) {
  TextStyle style;
  float isolated = 0;
  for (const char* letter : {"س", "ل", "ا", "م"})
    isolated += TextRenderer::PreferredWidth(letter, style);
  EXPECT_LT(TextRenderer::Render("سلام", style)->width, isolated);
}

TEST_F(TextRendererTest, ArabicRunsRightToLeftWithDigitsLeftToRight) {
  TextStyle style;
  auto digits = TextRenderer::Render("12", style);
  auto reversed = TextRenderer::Render("21", style);
  auto mixed = TextRenderer::Render("سلام 12", style);
  // The number is the last thing read, so it sits at the left edge, in its own order.
  const auto left = ColumnInk(mixed->surface, digits->width);
  // The left edge must resemble "12" more than four times as closely as "21": if the distance to
  // "21" is 4000, the one to "12" must be under 1000. This leaves room for small differences in
  // antialiasing.
  EXPECT_LT(Distance(left, ColumnInk(digits->surface, digits->width)),
            Distance(left, ColumnInk(reversed->surface, digits->width)) / 4);
}

TEST_F(TextRendererTest, MixedRunsKeepOrderAndFont) {
  TextStyle style;
  // Runs are compared with this pointer, so the face, size and flags must be those the layout
  // picks for a default style, and the library must return the same open font for them.
  TTF_Font* latin = FontLibrary::Get(FontFace::Latin, 32, false, false);
  // Latin word inside Arabic: it reads after the Arabic word, so it is drawn to its left.
  Layout ar = TextLayout::Build("مرحبا Flintvale", style, false);
  ASSERT_EQ(ar.lines.size(), 1u);
  // -1 means the word was found in no run. The two checks against 0 are needed because a missing
  // Latin word would otherwise pass as being left of the Arabic one.
  int arabicX = -1, latinX = -1;
  for (const GlyphRun& r : ar.lines[0].runs) {
    if (r.utf8.find("مرحبا") != std::string::npos) arabicX = r.x;
    if (r.utf8.find("Flintvale") != std::string::npos) latinX = r.x;
  }
  EXPECT_GE(arabicX, 0);
  EXPECT_GE(latinX, 0);
  EXPECT_LT(latinX, arabicX);

  // Digits inside Chinese come from the Latin face, the ideographs from the CJK one.
  Layout zh = TextLayout::Build("丰收(1/3)骨", style, false);
  ASSERT_EQ(zh.lines.size(), 1u);
  // The text is gathered over all Latin runs, since "1/3" need not arrive as a single run.
  std::string inLatin;
  for (const GlyphRun& r : zh.lines[0].runs) {
    if (r.font == latin) inLatin += r.utf8;
    EXPECT_FALSE(r.font == latin && r.utf8.find("骨") != std::string::npos);
  }
  EXPECT_NE(inLatin.find("1/3"), std::string::npos) << inLatin;
}

// Both scripts share these code points, so only the chosen face can make the shapes differ. Text
// and style are the same in both calls, so a cache that ignored the variant would return the first
// bitmap again and the count would be 0.
TEST_F(TextRendererTest, TraditionalAndSimplifiedFacesDiffer) {
  TextStyle style;
  style.pixelSize = 64;
  auto simplified = TextRenderer::Render("骨直", style);
  TextRenderer::SetHanVariant(true);
  auto traditional = TextRenderer::Render("骨直", style);
  // The loop below walks both bitmaps with the size of the first, so the sizes must match before
  // it starts.
  ASSERT_EQ(simplified->width, traditional->width);
  ASSERT_EQ(simplified->height, traditional->height);
  // Counts pixels whose alpha differs by more than half the range, so shifts in antialiasing alone
  // don't add up to a difference.
  int differing = 0;
  for (int y = 0; y < simplified->height; ++y)
    for (int x = 0; x < simplified->width; ++x)
      differing +=
          std::abs(AlphaAt(simplified->surface, x, y) - AlphaAt(traditional->surface, x, y)) > 128;
  EXPECT_GT(differing, 50);
}

// Titles have one look in every script: the display style draws Chinese and Arabic in the bold
// cut with the outline, as its Latin face is bold; Chinese and Arabic titles read regular.
TEST_F(TextRendererTest, DisplayTextIsBoldInEveryScript) {
  for (const char* text : {"每日任务", "المهام اليومية", "Daily tasks"}) {
    TextStyle display;
    display.pixelSize = 48;
    display.display = true;
    TextStyle bold = display;
    // Asking for bold on top of the display style must change nothing. The comparison below is
    // strict: a single pixel with another alpha fails it.
    bold.bold = true;
    TextStyle regular = display;
    regular.display = false;
    auto a = TextRenderer::Render(text, display);
    auto b = TextRenderer::Render(text, bold);
    ASSERT_EQ(a->width, b->width) << text;
    ASSERT_EQ(a->height, b->height) << text;
    long differing = 0;
    for (int y = 0; y < a->height; ++y)
      for (int x = 0; x < a->width; ++x)
        differing += AlphaAt(a->surface, x, y) != AlphaAt(b->surface, x, y);
    EXPECT_EQ(differing, 0) << text << " is drawn in another weight than the bold cut";
    EXPECT_GT(a->width, TextRenderer::Render(text, regular)->width) << text << " has no outline";
  }
}

// Rows count downwards from the top of each bitmap, so a tilde gives a smaller top and a cedilla a
// larger bottom. This relies on the plain and the accented letter having their baseline on the
// same row; the margin of 3 rows rules out mere antialiasing.
TEST_F(TextRendererTest, LatinAccentsAreDrawn) {
  TextStyle style;
  style.pixelSize = 48;
  const auto [aTop, aBottom] = InkRows(TextRenderer::Render("a", style)->surface);
  const auto [tildeTop, tildeBottom] = InkRows(TextRenderer::Render("ã", style)->surface);
  EXPECT_LT(tildeTop, aTop - 3);
  const auto [cTop, cBottom] = InkRows(TextRenderer::Render("c", style)->surface);
  const auto [cedillaTop, cedillaBottom] = InkRows(TextRenderer::Render("ç", style)->surface);
  EXPECT_GT(cedillaBottom, cBottom + 3);
}

// Equal pointers show that the bitmap came from the cache. Holding on to the first one matters, as
// its address can't be reused for a new bitmap while it lives.
TEST_F(TextRendererTest, UnchangedLabelIsRasterizedOnce) {
  TextStyle style;
  auto first = TextRenderer::Render("Wood 12", style);
  const auto count = TextRenderer::RasterizationCount();
  auto again = TextRenderer::Render("Wood 12", style);
  EXPECT_EQ(first.get(), again.get());
  EXPECT_EQ(TextRenderer::RasterizationCount(), count);
  EXPECT_EQ(first->surface->format->format, SDL_PIXELFORMAT_RGBA32);

  // The colour is part of what identifies a cached bitmap, so the same words in red must be drawn
  // anew.
  style.color = Color{1, 0, 0, 1};
  EXPECT_NE(TextRenderer::Render("Wood 12", style).get(), first.get());
  EXPECT_GT(TextRenderer::RasterizationCount(), count);
}

TEST_F(TextRendererTest, CacheStaysBoundedAndEvictsTheOldest) {
  TextStyle style;
  auto oldest = TextRenderer::Render("label 0", style);
  const std::weak_ptr<const RenderedText> watch = oldest;
  // Drops the test's own reference, leaving the cache as the one that can keep the bitmap alive.
  // Otherwise the weak pointer would not expire even after eviction.
  oldest.reset();
  for (int i = 1; i <= 600; ++i) TextRenderer::Render("label " + std::to_string(i), style);
  EXPECT_TRUE(watch.expired());
  const auto count = TextRenderer::RasterizationCount();
  // The newest label must still be cached, so the eviction above didn't simply refuse new entries.
  TextRenderer::Render("label 600", style);
  EXPECT_EQ(TextRenderer::RasterizationCount(), count);
}

// Callers get a real surface one pixel wide and a line high, so they need no special case for
// drawing, while the preferred width of 0 keeps the text from claiming room in a layout.
TEST_F(TextRendererTest, EmptyTextGivesADrawableBitmap) {
  auto r = TextRenderer::Render("", TextStyle{});
  ASSERT_NE(r->surface, nullptr);
  EXPECT_EQ(r->width, 1);
  EXPECT_GT(r->height, 20);
  EXPECT_EQ(r->preferredWidth, 0);
}

TEST_F(TextRendererTest, WrapsAtWordsAndBetweenIdeographs) {
  struct Case {
    const char* text;
    float wrap;
    size_t minLines;
  };
  // The three cases break at spaces, between ideographs, and inside a word that is too long for
  // any line.
  for (const Case& c : {Case{"Harvest the wheat before the rain comes", 200, 3},
                        Case{"春天来了田里的麦子都熟了快去收割吧", 160, 3},
                        Case{"Unbreakablewordwithoutanyspaces", 120, 2}}) {
    TextStyle style;
    style.wrapWidth = c.wrap;
    Layout l = TextLayout::Build(c.text, style, false);
    EXPECT_GE(l.lines.size(), c.minLines) << c.text;
    for (const LayoutLine& line : l.lines) EXPECT_LE(line.width, c.wrap) << c.text;
    // With wrapping on, the layout is as wide as the box and not as its longest line; the
    // preferred width still tells how wide the text would be unwrapped.
    EXPECT_EQ(l.width, static_cast<int>(c.wrap)) << c.text;
    EXPECT_GT(l.preferredWidth, c.wrap) << c.text;
  }
}

TEST_F(TextRendererTest, ArabicLinesAreSpacedLikeLatinOnesAndKeepTheirInk) {
  TextStyle style;
  style.pixelSize = 40;
  style.wrapWidth = 220;
  const Layout latin = TextLayout::Build("Tends the plots from dawn to dusk", style, false);
  const Layout arabic = TextLayout::Build("يعتني بالحقول من الفجر حتى الغسق", style, false);
  ASSERT_GE(latin.lines.size(), 2u);
  ASSERT_GE(arabic.lines.size(), 2u);
  const float latinStep = static_cast<float>(latin.lines[1].top - latin.lines[0].top);
  const float arabicStep = static_cast<float>(arabic.lines[1].top - arabic.lines[0].top);
  // If Latin lines are 50 pixels apart, Arabic ones may be 50 to 65 apart.
  EXPECT_LE(arabicStep, latinStep * 1.3f);
  EXPECT_GE(arabicStep, latinStep);
  // The tighter lines still hold every letter: no ink is cut at the bitmap's edges.
  auto r = TextRenderer::Render("يعتني بالحقول من الفجر حتى الغسق", style);
  const auto [top, bottom] = InkRows(r->surface);
  // At least one row free of ink must remain above and below, because ink that touches an edge may
  // have been cut there.
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, r->surface->h - 1);
}

TEST_F(TextRendererTest, DisplayTextsAreOutlined) {
  TextStyle plain;
  plain.pixelSize = 48;
  plain.color = {1, 1, 1, 1};
  TextStyle display = plain;
  display.display = true;
  auto a = TextRenderer::Render("Farm 12", plain);
  auto b = TextRenderer::Render("Farm 12", display);
  // Room for the outline beside the letters, and dark pixels in it.
  EXPECT_GT(b->width, a->width);
  int dark = 0;
  for (int y = 0; y < b->surface->h; ++y)
    for (int x = 0; x < b->surface->w; ++x) {
      const Uint8* p =
          static_cast<const Uint8*>(b->surface->pixels) + y * b->surface->pitch + x * 4;
      // The letters are white, so a nearly opaque pixel with little red can only belong to the
      // outline.
      if (p[3] > 200 && p[0] < 80) ++dark;
    }
  EXPECT_GT(dark, 50);
  // Measuring must include the outline's room, or boxes sized from it would be too narrow for the
  // bitmap.
  EXPECT_EQ(TextRenderer::Measure("Farm 12", display).width, b->width);
}

TEST_F(TextRendererTest, WrappedArabicReadsFromTheRightOfEachLine) {
  TextStyle style;
  style.wrapWidth = 260;
  style.align = TextStyle::Align::Right;
  Layout l =
      TextLayout::Build("سلام يا أهل القرية اجمعوا القمح من كل الحقول قبل الليل", style, false);
  // Runs are stored from left to right as drawn, so the first word read in Arabic is in the last
  // run.
  ASSERT_GE(l.lines.size(), 2u);
  // Lines break in reading order: the first word opens the first line, at its right end.
  const GlyphRun& last = l.lines[0].runs.back();
  EXPECT_NE(last.utf8.find("سلام"), std::string::npos) << last.utf8;
  // A run's x counts from the left of its line. With left 12, x 200 and width 48, the run ends at
  // 260, the right edge of the box.
  EXPECT_EQ(l.lines[0].left + last.x + last.width, 260);
  std::string lastLine;
  for (const GlyphRun& r : l.lines.back().runs) lastLine += r.utf8;
  EXPECT_NE(lastLine.find("الليل"), std::string::npos) << lastLine;
}

TEST_F(TextRendererTest, ClosingPunctuationNeverStartsALine) {
  TextStyle style;
  const float one = TextRenderer::PreferredWidth("麦", style);
  // Three and a half characters of room means the full-width comma in fourth place doesn't fit, so
  // breaking purely by width would start the second line with it.
  style.wrapWidth = one * 3.5f;
  // Three ideographs fill the line; the comma must not be pushed alone onto the next one.
  Layout l = TextLayout::Build("麦子熟，快收割", style, false);
  ASSERT_GE(l.lines.size(), 2u);
  for (const LayoutLine& line : l.lines)
    EXPECT_FALSE(line.runs.front().utf8.starts_with("，")) << line.runs.front().utf8;
}

// CJK lines at every width from four characters up to the whole paragraph: closing marks never
// start a line, opening ones never end one, a paired ellipsis stays whole, and no wrapped
// paragraph leaves one character (with its punctuation) alone on its last line, nor takes more
// than the box. "欢迎，酋长！点击空地播下种子。" in the tutorial's bubble left "子。" alone.
TEST_F(TextRendererTest, CjkLinesKeepPunctuationOnItsSideAndLeaveNoCharacterAlone) {
  struct Case {
    const char* text;
    bool traditional;
  };
  const Case cases[] = {
      {"欢迎，酋长！点击空地播下种子。", false},
      {"歡迎，酋長！點擊空地播下種子。", true},
      {"他说：「快去收割麦子」，然后回家吃饭吧。", false},
      {"《农耕》一书写道：“春种一粒粟”……秋天就有收获。", false},
      {"ゲームを始めましょう。「スタート」を押してください。チャレンジ！", false},
      {"点击Start按钮，开始你的第一次收获。", false},
  };
  TextStyle style;
  style.pixelSize = 30;
  for (const Case& c : cases) {
    TextRenderer::SetHanVariant(c.traditional);
    // Measured again for each case, after the variant is set, since the variant chooses the face.
    const float one = TextRenderer::PreferredWidth("麦", style);
    const float whole = TextRenderer::PreferredWidth(c.text, style);
    const std::u32string original = RichText::Decode(c.text);
    // Steps of a third of a character also try widths that leave part of a character unused. The
    // loop stops short of the unwrapped width, so at least two lines are expected every time.
    for (float wrap = 4 * one; wrap < whole; wrap += one / 3) {
      style.wrapWidth = wrap;
      const Layout l = TextLayout::Build(c.text, style, c.traditional);
      const std::vector<std::u32string> lines = test::LineTexts(l);
      ASSERT_GE(lines.size(), 2u) << c.text << " at " << wrap;
      EXPECT_EQ(test::LineBreakFault(lines), "") << c.text << " at " << wrap;
      std::u32string all;
      for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(l.lines[i].width, wrap) << c.text << " line " << i << " at " << wrap;
        all += lines[i];
      }
      // The texts have no spaces that a break could swallow, so the lines joined together must
      // give back exactly the original code points.
      EXPECT_EQ(all, original) << c.text << ": characters lost or added at " << wrap;
    }
  }
  TextRendererTest::SetUp();
}

// The bubble in its own box: thirteen characters fit a line, so first fit took two lines with
// "子。" alone on the second; balanced, it keeps two lines, as the box was sized for.
TEST_F(TextRendererTest, ALoneLastCharacterIsBalancedWithinTheSameLines) {
  TextStyle style;
  style.pixelSize = 30;
  // Fits everything up to the last two characters, with 4 pixels to spare, which is the width that
  // tempts a simple fill to leave those two alone.
  style.wrapWidth = TextRenderer::PreferredWidth("欢迎，酋长！点击空地播下种", style) + 4;
  const Layout l = TextLayout::Build("欢迎，酋长！点击空地播下种子。", style, false);
  const std::vector<std::u32string> lines = test::LineTexts(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GE(lines[1].size(), 4u);
  // The sizes are unsigned, so a second line longer than the first wraps to a huge number and
  // fails too. The fifteen characters can therefore split 8 and 7 or 9 and 6, but not 10 and 5.
  EXPECT_LE(lines[0].size() - lines[1].size(), 3u) << "the lines even out";
  EXPECT_EQ(l.width, static_cast<int>(style.wrapWidth)) << "the box keeps its width";
  // A Latin paragraph keeps first fit: its last word may stand alone.
  style.wrapWidth = TextRenderer::PreferredWidth("Tap an empty plot to sow", style) + 4;
  const Layout latin = TextLayout::Build("Tap an empty plot to sow seeds", style, false);
  ASSERT_EQ(latin.lines.size(), 2u);
  // The space at the break is not carried over to the second line.
  EXPECT_EQ(test::LineTexts(latin)[1], U"seeds");
}

TEST_F(TextRendererTest, AlignmentAndLineSpacingPlaceLines) {
  TextStyle style;
  style.wrapWidth = 400;
  style.align = TextStyle::Align::Right;
  Layout right = TextLayout::Build("Stone\nWood", style, false);
  ASSERT_EQ(right.lines.size(), 2u);
  for (const LayoutLine& line : right.lines) EXPECT_EQ(line.left + line.width, 400);
  style.align = TextStyle::Align::Center;
  Layout centre = TextLayout::Build("Stone", style, false);
  // The tolerance of 1 allows for rounding when the space left over is odd.
  EXPECT_NEAR(centre.lines[0].left, (400 - centre.lines[0].width) / 2, 1);

  style.lineSpacing = 2;
  Layout spaced = TextLayout::Build("Stone\nWood", style, false);
  // Only the distance between lines doubles, and alignment has no part in it: a second line at 38
  // moves to 76.
  EXPECT_EQ(spaced.lines[1].top, 2 * right.lines[1].top);
  EXPECT_GT(spaced.height, right.height);
}

TEST_F(TextRendererTest, RichTextChangesLookAndSize) {
  TextStyle style;
  Layout l = TextLayout::Build("Meat <color=#FF0000>12</color> <b>Wood</b> <size=64>Stone</size>",
                               style, false);
  ASSERT_EQ(l.lines.size(), 1u);
  bool red = false, bold = false, big = false;
  for (const GlyphRun& r : l.lines[0].runs) {
    // Matching whole runs shows that each tag starts and ends a run of its own, with the look
    // applied to exactly that text.
    red |= r.utf8 == "12" && r.look.color == Color{1, 0, 0, 1};
    bold |= r.utf8 == "Wood" && r.look.bold;
    big |= r.utf8 == "Stone" && r.look.pixelSize == 64;
    EXPECT_EQ(r.utf8.find('<'), std::string::npos) << r.utf8;
  }
  EXPECT_TRUE(red && bold && big);
  // With rich text off, the tags are ordinary characters and take up width.
  style.richText = false;
  EXPECT_GT(TextRenderer::PreferredWidth("<b>Wood</b>", style),
            TextRenderer::PreferredWidth("Wood", style));
}

// Neither the face nor the file path exists, so the lookup must fail, and its message must name
// both the face and the package that would provide it.
TEST(FontLibrary, MissingFontNamesThePackage) {
  std::string error;
  EXPECT_FALSE(FontLibrary::Locate(
      {"Flintvale No Such Face", "Regular", "/nonexistent/font.ttf", 0, "fonts-noto-core"},
      &error));
  EXPECT_NE(error.find("Flintvale No Such Face"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace fv
