#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/render/Graphics.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace fv;

namespace {

// A 270 x 480 frame: a quarter pixel per canvas unit.
class DrawTest : public test::UiFixture {
 protected:
  // The canvases are updated after graphics start, so that their layout follows the 270 x 480
  // frame before a test draws.
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(270, 480));
    Canvas::UpdateAll();
  }
  void TearDown() override {
    UiFixture::TearDown();
    // Fonts opened by a test's texts stay open until the renderer closes them.
    TextRenderer::Shutdown();
    Graphics::Shutdown();
    Screen::SetSize(540, 960);
  }
  // Clearing to opaque black lets a test read kBlack as nothing visible drawn there.
  static void Frame() {
    Graphics::Clear({0, 0, 0, 1});
    Canvas::DrawAll();
  }
  // SDL pixel (top-left origin) as 0..255 channels.
  static std::array<int, 3> At(int x, int y) {
    // Rounding rather than truncating keeps a channel that comes back slightly below its step,
    // such as 254.9999, from reading one too low.
    const Color c = Graphics::ReadPixel(x, y);
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
  }
  // The box sits flush in the corner named by the anchor, whose y grows upwards: {0, 1} is the top
  // left, although pixel rows count from the top.
  Image* Corner(const char* name, Vector2 anchor, Color c) {
    Image* img =
        Rect(name, canvas_, anchor, {0, 0}, {400, 400})->gameObject()->AddComponent<Image>();
    img->SetColor(c);
    return img;
  }
  static constexpr std::array<int, 3> kBlack{0, 0, 0};
};

TEST_F(DrawTest, ImagesLandWhereTheirRectanglesAreAndFillFromTheirOrigin) {
  Corner("TopLeft", {0, 1}, {1, 0, 0, 1});
  Image* h = Corner("BottomLeft", {0, 0}, {0, 0, 1, 1});
  h->SetType(Image::Type::Filled);
  h->SetFillAmount(0.5f);
  Image* v = Corner("BottomRight", {1, 0}, {0, 1, 0, 1});
  v->SetType(Image::Type::Filled);
  v->SetFillMethod(Image::FillMethod::Vertical);
  v->SetFillAmount(0.5f);
  // A clock sweep from twelve o'clock, a quarter turn clockwise: the upper-right quarter.
  Image* r = Corner("TopRight", {1, 1}, {1, 1, 1, 1});
  r->SetType(Image::Type::Filled);
  r->SetFillMethod(Image::FillMethod::Radial360);
  r->SetFillOrigin(2);
  r->SetFillAmount(0.25f);
  Frame();

  EXPECT_EQ(At(10, 10), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(At(110, 10), kBlack);  // the red box is 100 pixels wide
  // The box covers x 0 to 100 and fills from the left up to 50, so 25 is lit and 75 is not.
  EXPECT_EQ(At(25, 430), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(At(75, 430), kBlack);
  // This box covers rows 380 to 480 and fills from the bottom up to row 430.
  EXPECT_EQ(At(220, 475), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(At(220, 395), kBlack);
  // The white box is centred on pixel (220, 50), so only (245, 25) lies in its upper-right
  // quarter.
  EXPECT_EQ(At(245, 25), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(At(195, 25), kBlack);
  EXPECT_EQ(At(245, 75), kBlack);
}

// A picture with round corners keeps inside its rounded frame: its corners are left undrawn,
// its edges and middle drawn as before.
TEST_F(DrawTest, ARoundedPictureLeavesItsCornersUndrawn) {
  Image* picture = Corner("Picture", {0, 1}, {1, 0, 0, 1});  // 100 × 100 pixels at the top left
  picture->SetCornerRadius(80);                              // 20 pixels
  Frame();
  for (auto [x, y] : {std::pair{1, 1}, std::pair{98, 1}, std::pair{1, 98}, std::pair{98, 98}})
    EXPECT_EQ(At(x, y), kBlack) << "the corner at " << x << ", " << y;
  for (auto [x, y] : {std::pair{50, 50}, std::pair{50, 1}, std::pair{1, 50}, std::pair{98, 50},
                      std::pair{50, 98}, std::pair{8, 8}})
    EXPECT_EQ(At(x, y), (std::array<int, 3>{255, 0, 0})) << "inside at " << x << ", " << y;
}

TEST_F(DrawTest, GroupsFadeSubtreesAndLaterSiblingsDrawOnTop) {
  Image* under = Corner("Under", {0, 1}, {1, 0, 0, 1});
  Image* over = Corner("Over", {0, 1}, {0, 0, 1, 1});
  Frame();
  EXPECT_EQ(At(10, 10), (std::array<int, 3>{0, 0, 255}));
  auto* group = over->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0);
  Frame();
  EXPECT_EQ(At(10, 10), (std::array<int, 3>{255, 0, 0}));
  under->transform()->SetAsLastSibling();
  // With the group opaque again, red can only come from the new sibling order, not from the fade.
  group->SetAlpha(1);
  Frame();
  EXPECT_EQ(At(10, 10), (std::array<int, 3>{255, 0, 0}));
}

TEST_F(DrawTest, AMaskKeepsSlidingChildrenInsideItsRectangle) {
  std::string error;
  ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  // A 100-pixel list at the top left with a row of text, half slid out past its right edge.
  Image* list = Corner("List", {0, 1}, {0, 0, 0, 1});
  // The row starts 200 units, or 50 pixels, into the list and is 300 pixels wide, so its text
  // crosses the list's edge at pixel 100.
  Text* row = Rect("Row", list->transform(), {0, 0.5f}, {200, 0}, {1200, 200})
                  ->gameObject()
                  ->AddComponent<Text>();
  row->SetText("WWWWWWWWWWWWWWWW");
  row->SetFontSize(120);
  row->SetColor({1, 1, 1, 1});
  row->SetAlignment(TextAnchor::MiddleLeft);
  // The list itself is black, so lit pixels in this band belong to the text.
  auto litBetween = [](int x0, int x1) {
    int lit = 0;
    for (int x = x0; x < x1; ++x)
      for (int y = 30; y < 70; ++y)
        if (At(x, y) != kBlack) ++lit;
    return lit;
  };
  Frame();
  // Text must be seen outside the list first, or the zero count under the mask would prove
  // nothing.
  ASSERT_GT(litBetween(110, 250), 0);
  list->gameObject()->AddComponent<RectMask>();
  Frame();
  EXPECT_EQ(litBetween(101, 250), 0);
  EXPECT_GT(litBetween(50, 100), 0);
  // What is drawn after the list is not clipped.
  Corner("After", {1, 1}, {0, 1, 0, 1});
  Frame();
  EXPECT_EQ(At(245, 25), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(DrawTest, AnUnchangedLabelIsRenderedOnce) {
  std::string error;
  ASSERT_TRUE(TextRenderer::Init(&error)) << error;
  Text* t =
      Rect("Label", canvas_, {0.5f, 0.5f}, {0, 0}, {800, 200})->gameObject()->AddComponent<Text>();
  t->SetText("Wood 12");
  t->SetFontSize(120);
  t->SetColor({1, 1, 1, 1});
  t->SetAlignment(TextAnchor::MiddleCenter);
  Frame();
  // Taken after the first frame, which has already rasterized the label, so later growth means
  // that it was rendered again.
  const auto after = TextRenderer::RasterizationCount();
  int lit = 0;
  for (int x = 35; x < 235; x += 2)
    if (At(x, 240) != kBlack) ++lit;
  EXPECT_GT(lit, 5);
  // Fading only changes how the bitmap is blended.
  t->SetAlpha(0.5f);
  Frame();
  Frame();
  EXPECT_EQ(TextRenderer::RasterizationCount(), after);
  t->SetText("Wood 13");
  Frame();
  EXPECT_GT(TextRenderer::RasterizationCount(), after);
  TextRenderer::Shutdown();
}

}  // namespace
