// Changes on a canvas present exactly one frame each, and the frame kept on screen is what a
// fresh drawing shows.

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/FrameCheck.h"

using namespace fv;
using namespace fv::test;

namespace {

// Draws through the installed render system into a small headless frame, so that presented frames
// can be counted and the kept picture compared with a fresh one.
class CanvasRedrawTest : public UiFixture {
 protected:
  // The text renderer is opened once for the suite, while graphics are set up anew for each test.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  }
  static void TearDownTestSuite() { TextRenderer::Shutdown(); }
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(270, 480));
    RenderSystem::Install();
    Canvas::InstallOverlay();
  }
  // The interface objects go first, while graphics still exist, and the screen size is put back
  // for tests that follow.
  void TearDown() override {
    UiFixture::TearDown();
    Graphics::Shutdown();
    Screen::SetSize(540, 960);
  }
};

TEST_F(CanvasRedrawTest, EachChangeOnACanvasPresentsOneFrame) {
  RectTransform* panel = Rect("Panel", canvas_, {0.5f, 0.5f}, {0, 0}, {900, 700});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  Image* back = panel->gameObject()->AddComponent<Image>();
  back->SetColor({0.8f, 0.6f, 0.3f, 1});
  Text* label =
      Rect("Label", panel, {0.5f, 0.5f}, {0, 0}, {800, 300})->gameObject()->AddComponent<Text>();
  label->SetFontSize(160);
  label->SetText("12");
  // Overlaps the label: which of the two is on top depends on their order alone.
  Image* cover = Box("Cover", panel, {0, 0}, {300, 300});
  cover->SetColor({0.1f, 0.1f, 0.1f, 1});
  // The first frames draw the new scene. After them an idle canvas must present nothing, or the
  // counts below would include leftover redraws.
  PresentedOver(2);
  ASSERT_EQ(PresentedOver(30), 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up in this order: from the anchored position on, the panel is drawn at half
  // alpha, and it must be closed before it can be opened.
  const Change changes[] = {
      {"text", [&] { label->SetText("13"); }},
      {"text colour",
       [&] {
         label->SetColor({1, 1, 0, 1});
       }},
      {"image colour",
       [&] {
         back->SetColor({0.2f, 0.6f, 0.3f, 1});
       }},
      {"group alpha", [&] { group->SetAlpha(0.5f); }},
      {"anchored position",
       [&] {
         panel->SetAnchoredPosition({60, -40});
       }},
      {"size",
       [&] {
         panel->SetSizeDelta({700, 700});
       }},
      {"brought to the front", [&] { cover->transform()->SetAsFirstSibling(); }},
      {"panel closed", [&] { panel->gameObject()->SetActive(false); }},
      {"panel opened", [&] { panel->gameObject()->SetActive(true); }},
  };
  for (const Change& c : changes) {
    c.apply();
    // Ten frames for one change catch both failures: 0 means the change went unnoticed, more than
    // 1 that the canvas keeps redrawing.
    EXPECT_EQ(PresentedOver(10), 1) << c.what;
    ExpectScreenIsCurrent(c.what);
  }
}

}  // namespace
