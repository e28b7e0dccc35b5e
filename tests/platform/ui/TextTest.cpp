/*
 * Checks how labels measure, shrink and wrap their text, how a fitter widens a box to its text,
 * and how localized labels follow the language. The text renderer is started once for the suite,
 * while the base fixture builds a new scene and canvas for every test. Fit and size queries are
 * answered at once, but the fitter and a language change on a visible label take effect in a frame
 * step, so those tests step the engine before looking.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContentSizeFitter.h"

using namespace fv;

namespace {

class TextTest : public test::UiFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  }
  // The open fonts and cached bitmaps go with the suite, as they go with the game.
  static void TearDownTestSuite() { TextRenderer::Shutdown(); }
  // The 300 x 80 box and the 40-unit font are the basis of the limits used in the tests below.
  Text* Label(const char* name, Transform* parent, std::string text) {
    Text* t =
        Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {300, 80})->gameObject()->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetText(std::move(text));
    return t;
  }
};

TEST_F(TextTest, PreferredSizeIsInCanvasUnitsWhateverTheFrame) {
  Text* t = Label("Label", canvas_, "Harvest the wheat");
  const float w = t->preferredWidth();
  EXPECT_GT(w, 200);
  EXPECT_LT(w, 600);
  // The canvas stays 1920 units high, so the scale falls from 1 to 1200 / 1920 = 0.625; a width
  // measured in pixels would change with it.
  Screen::SetSize(540, 1200);
  Canvas::UpdateAll();
  EXPECT_FLOAT_EQ(t->preferredWidth(), w);
  // Wrapped at the 300-unit box the text needs more than one line.
  EXPECT_GT(t->preferredHeight(), 1.5f * 40);
  // Without wrapping the text stays on one line, which must be lower than the 60 units that
  // separate one line from two here.
  t->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
  EXPECT_LT(t->preferredHeight(), 1.5f * 40);
}

TEST_F(TextTest, LabelsShrinkThenWrapAndReportWhatStillSpills) {
  // The 300×80 box at one pixel per unit, a 40-unit font shrinking to 24 at the least.
  struct Case {
    const char* text;
    float boxHeight;
    bool shrunk, wrapped, fits;
  };
  // Shrinking is tried before wrapping: the second text still fits on one line at a smaller size,
  // the third needs more lines as well. In the last case two lines at the minimum of 24 already
  // need about 48 units, more than the 30 available, so the fit is reported as failed but stays at
  // or above the minimum.
  for (const Case& c :
       {Case{"Wood", 80, false, false, true}, Case{"Chamar de volta!", 80, true, false, true},
        Case{"Harvest the wheat before the rain comes in", 80, true, true, true},
        Case{"Harvest the wheat before the rain comes in", 30, true, true, false}}) {
    Text* t = Label("Label", canvas_, c.text);
    t->rectTransform()->SetSizeDelta({300, c.boxHeight});
    const Text::Fit& fit = t->FitAt(1);
    EXPECT_EQ(fit.pixelSize < 40, c.shrunk) << c.text;
    EXPECT_GE(fit.pixelSize, 24) << c.text;
    EXPECT_EQ(fit.wrapped, c.wrapped) << c.text;
    EXPECT_EQ(fit.fits, c.fits) << c.text;
    if (c.fits) {
      EXPECT_LE(fit.width, 300.5f) << c.text;
      EXPECT_LE(fit.height, c.boxHeight + 0.5f) << c.text;
    }
  }
  // A bigger frame draws the same fit at its own density: the share of the box stays.
  Text* t = Label("Dense", canvas_, "Chamar de volta!");
  const float small = t->FitAt(1).pixelSize, large = t->FitAt(2).pixelSize;
  // The two sizes need not be exactly double: a small size of 30 accepts 57.9 to 62.1 for the
  // large one.
  EXPECT_NEAR(large, 2 * small, 2.1f);
}

TEST_F(TextTest, SizeFitterWidensToTheTextOnlyWhenTheTextChanges) {
  Text* t = Label("Label", canvas_, "Wood");
  auto* fitter = t->gameObject()->AddComponent<TextContentSizeFitter>();
  fitter->m_targetText = t;
  RectTransform* rt = t->rectTransform();

  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_NEAR(rt->rect().width, t->preferredWidth(), 0.01f);
  // The fitter changes the width alone; the height keeps the 80 given by Label.
  EXPECT_FLOAT_EQ(rt->rect().height, 80);
  const float shortWidth = rt->rect().width;

  // The same text again leaves a width set by someone else alone.
  rt->SetSizeDelta({500, 80});
  // The fitter must compare the text itself: if every SetText call counted as a change, the 500
  // would be overwritten in the next frame.
  t->SetText("Wood");
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_FLOAT_EQ(rt->rect().width, 500);

  t->SetText("Wood and stone for the hut");
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_GT(rt->rect().width, shortWidth);
  EXPECT_NEAR(rt->rect().width, t->preferredWidth(), 0.01f);
}

TEST_F(TextTest, LocalizedTextFollowsTheLanguage) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("flintvale_ui_text_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The file name without its extension is the language name given to SetCurrentLanguage, and both
  // tables share the same keys.
  std::ofstream(dir / "English.json") << R"({"Hello": "Hello", "Bye": "Bye"})";
  std::ofstream(dir / "Chinese.json") << R"({"Hello": "你好", "Bye": "再见"})";
  std::string error;
  ASSERT_TRUE(TranslationService::Load(dir.string(), &error)) << error;
  TranslationService::SetCurrentLanguage("English");

  Text* t = Label("Greeting", canvas_, "");
  auto* loc = t->gameObject()->AddComponent<LocalizedText>();
  loc->SetTranslationName("Hello");
  EXPECT_EQ(t->text(), "Hello");

  TranslationService::SetCurrentLanguage("Chinese");
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(t->text(), "你好");

  // A hidden label catches up when it is shown again.
  t->gameObject()->SetActive(false);
  TranslationService::SetCurrentLanguage("English");
  Engine::Step(Engine::kHeadlessFrameSeconds);
  // An inactive label is passed over by the frame step, so it still holds the old language's text.
  EXPECT_EQ(t->text(), "你好");
  t->gameObject()->SetActive(true);
  // No frame runs in between: activation itself refreshes the text.
  EXPECT_EQ(t->text(), "Hello");

  // A name missing from the table is shown as it is instead of leaving the label empty or with its
  // old text.
  loc->SetTranslationName("NoSuchName");
  EXPECT_EQ(t->text(), "NoSuchName");
  std::filesystem::remove_all(dir);
}

}  // namespace
