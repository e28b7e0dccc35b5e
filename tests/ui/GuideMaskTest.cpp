#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CutoutDim.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "ui/GuideController.h"
#include "ui/Step.h"
#include "ui/UIGuidePanel.h"
#include "ui/UiKit.h"

using namespace flint;

namespace {

// A canvas with the mask and two targets: a 200 × 100 box left of centre and a 60 × 80 box
// right of it.
class GuideMaskTest : public flint::testing::GameFixture {
 protected:
  void Build() {
    Load([&](fv::Scene& s) {
      fv::GameObject* canvasGo = s.CreateObject<fv::RectTransform>("Canvas");
      canvasGo->AddComponent<fv::Canvas>();
      auto* canvas = static_cast<fv::RectTransform*>(canvasGo->transform());
      left = kit::Rect(canvas, "Left", kit::kCenter, {-200, 100}, {200, 100});
      right = kit::Rect(canvas, "Right", kit::kCenter, {300, -100}, {60, 80});
      fv::RectTransform* root = kit::Stretch(canvas, "Mask");
      auto* image = root->gameObject()->AddComponent<fv::Image>();
      image->SetColor({0, 0, 0, 0});
      controller = root->gameObject()->AddComponent<GuideController>();
      controller->mask = image;
      controller->dim = kit::Stretch(root, "Dim")->gameObject()->AddComponent<fv::CutoutDim>();
      controller->dim->SetColor({0.05f, 0.03f, 0.02f, 0.7f});
      controller->dim->SetRaycastTarget(false);
    });
    Frame();
  }
  static float R(const GuideController* c) { return c->circleMat.slider; }
  fv::RectTransform* left = nullptr;
  fv::RectTransform* right = nullptr;
  GuideController* controller = nullptr;
};

TEST_F(GuideMaskTest, ACircleStartsAtItsScaleAndShrinksLinearlyToHalfTheDiagonal) {
  Build();
  // Half the diagonal of the 200 × 100 box, about 111.8: the smallest circle round its centre that
  // holds the corners.
  const float half = std::sqrt(100.0f * 100.0f + 50.0f * 50.0f);
  controller->Guide(left, GuideType::Circle, 2, 1, TranslateType::Direct, 1);
  EXPECT_NEAR(R(controller), 2 * half, 0.01);
  EXPECT_NEAR(controller->Center().x, -200, 0.01);
  EXPECT_NEAR(controller->Center().y, 100, 0.01);
  Run(0.5);
  // Halfway through one second, scale 2 has come down to 1.5, about 167.7. The margin allows for
  // time moving in whole frames.
  EXPECT_NEAR(R(controller), 1.5f * half, half * 0.05f);
  // The frame that ends the scaling lands on the final size exactly, not a frame short of it.
  Run(0.6);
  EXPECT_FALSE(controller->circleGuide.isScaling);
  EXPECT_FLOAT_EQ(R(controller), half);
}

TEST_F(GuideMaskTest, ARectangleShowsItsFinalSizeFirstThenAnimatesFromItsScale) {
  Build();
  controller->Guide(right, GuideType::Rect, 3, 0.5f, TranslateType::Direct, 1);
  // Half of 60 × 80, so the sliders are half extents.
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderY, 40);
  Frame();
  // Scaling starts from 3 * 30 = 90, and a single frame takes off only a little.
  EXPECT_GT(controller->rectMat.sliderX, 80);
  Run(0.6);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderY, 40);
}

TEST_F(GuideMaskTest, ASlowMoveGlidesFromThePreviousCentreAndDirectJumps) {
  Build();
  // Places the first hole at once, which gives the glide below a known start.
  controller->Guide(left, GuideType::Circle, 1, 0.2f, TranslateType::Direct, 0);
  controller->Guide(right, GuideType::Circle, 1, 0.2f, TranslateType::Slow, 0.5f);
  EXPECT_NEAR(controller->Center().x, -200, 0.01) << "a glide starts where the last hole was";
  Run(0.25);
  // Half of the 0.5 s has gone, so x is midway between -200 and 300.
  EXPECT_NEAR(controller->Center().x, 50, 15);
  Run(0.3);
  EXPECT_NEAR(controller->Center().x, 300, 0.01);
  EXPECT_NEAR(controller->Center().y, -100, 0.01);
  // Direct ignores the half second of moving time it is given.
  controller->Guide(left, GuideType::Circle, 1, 0.2f, TranslateType::Direct, 0.5f);
  EXPECT_NEAR(controller->Center().x, -200, 0.01);
}

TEST_F(GuideMaskTest, DurationsOfZeroAreInstant) {
  Build();
  controller->Guide(left, GuideType::Circle, 2, 0, TranslateType::Direct, 0);
  // Called with no frame in between, so the zero times must take effect inside Guide itself.
  // Dividing by such a time could give NaN, which the check on y looks for.
  controller->Guide(right, GuideType::Rect, 4, 0, TranslateType::Slow, 0);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_NEAR(controller->Center().x, 300, 0.01);
  EXPECT_FALSE(std::isnan(controller->Center().y));
  Frame();
  // A late start of the scaling would show 4 * 30 = 120 here.
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
}

TEST_F(GuideMaskTest, TapsPassOnlyWhereTheyReachTheTargetAndEverywhereWithoutOne) {
  Build();
  // The target is a button with a label on it; a badge of something else lies over its right
  // end, inside the hole.
  left->gameObject()->AddComponent<fv::Image>();
  kit::Rect(left, "Label", kit::kCenter, {-50, 0}, {60, 40})
      ->gameObject()
      ->AddComponent<fv::Image>();
  fv::RectTransform* badge = kit::Rect(static_cast<fv::RectTransform*>(left->parent()), "Badge",
                                       kit::kCenter, {-130, 100}, {40, 40});
  badge->gameObject()->AddComponent<fv::Image>();
  badge->SetSiblingIndex(left->GetSiblingIndex() + 1);
  controller->Guide(nullptr, GuideType::Circle, 1, 1, TranslateType::Direct, 1);
  EXPECT_FALSE(controller->Catches(left->GetWorldCorners()[0].xy()));
  controller->Guide(left, GuideType::Rect, 1, 1, TranslateType::Direct, 1);
  const auto c = left->GetWorldCorners();
  const fv::Vector2 inside = (c[0].xy() + c[2].xy()) * 0.5f;
  const fv::Vector2 onLabel =
      fv::ScreenCenter(static_cast<fv::RectTransform*>(left->Find("Label")));
  const fv::Vector2 onBadge = fv::ScreenCenter(badge);
  const fv::Vector2 outside = right->GetWorldCorners()[0].xy();
  EXPECT_FALSE(controller->Catches(inside));
  EXPECT_FALSE(controller->Catches(onLabel)) << "the target's own parts are the target";
  EXPECT_TRUE(controller->Catches(onBadge)) << "inside the hole, but it would reach the badge";
  EXPECT_TRUE(controller->Catches(outside));
  EXPECT_TRUE(controller->mask->IsRaycastLocationValid(outside));
  EXPECT_FALSE(controller->mask->IsRaycastLocationValid(inside));
  // A step that only shows its target lets no tap through at all.
  controller->passesTaps = false;
  EXPECT_TRUE(controller->Catches(inside));
  controller->passesTaps = true;
  // The dim's hole is the target's rectangle.
  EXPECT_NEAR(controller->dim->holeCentre().x, -200, 0.5);
  EXPECT_NEAR(controller->dim->holeCentre().y, 100, 0.5);
  EXPECT_NEAR(controller->dim->holeHalfSize().x, 100, 0.5);
  EXPECT_NEAR(controller->dim->holeHalfSize().y, 50, 0.5);
}

}  // namespace

// The dim drawn over stripes of colour, with holes that land on fractions of a pixel: every
// pixel outside the hole shows the stripe under it dimmed by the same amount, with no line
// left bright or dimmed twice where the dim's pieces meet, and the hole shows the stripes as
// they are.
TEST_F(GuideMaskTest, EveryPixelOutsideTheHoleIsDimmedTheSameAndNoneInside) {
  ASSERT_TRUE(fv::Graphics::InitHeadless(540, 960));
  Build();
  auto* canvas = static_cast<fv::RectTransform*>(controller->transform()->parent());
  for (int i = 0; i < 60; ++i) {
    fv::Image* stripe =
        kit::Image(canvas, "Stripe", "", kit::kCenter, {-560.0f + 19.3f * static_cast<float>(i), 0},
                   {19.3f, 1920}, {0.2f + 0.013f * static_cast<float>(i), 0.9f, 0.5f, 1});
    stripe->transform()->SetAsFirstSibling();
  }
  const fv::Color tint = controller->dim->color();
  auto frame = [] {
    fv::Canvas::UpdateAll();
    fv::Graphics::Clear({0, 0, 0, 1});
    fv::Canvas::DrawAll();
    std::vector<fv::Color> pixels;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) pixels.push_back(fv::Graphics::ReadPixel(x, y));
    return pixels;
  };
  // Four pieces laid round the hole left a seam at some of these placements, not at all.
  for (int k = 0; k < 6; ++k)
    for (GuideType shape : {GuideType::Rect, GuideType::Circle}) {
      const float f = static_cast<float>(k);
      left->SetAnchoredPosition({-200.37f + 0.37f * f, 100.71f + 0.29f * f});
      left->SetSizeDelta({200.55f + 0.21f * f, 100.29f + 0.53f * f});
      controller->Guide(left, shape, 1, 0, TranslateType::Direct, 0);
      Frame();
      controller->dim->gameObject()->SetActive(false);
      const std::vector<fv::Color> plain = frame();
      controller->dim->gameObject()->SetActive(true);
      const std::vector<fv::Color> dimmed = frame();
      // The hole in pixels (canvas units are half a pixel here), y down.
      const fv::Vector2 c =
          fv::Canvas::CanvasToScreen({controller->Center().x, controller->Center().y});
      const fv::Vector2 half = controller->HoleHalfSize() * 0.5f;
      int wrong = 0, outside = 0, inside = 0;
      for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 540; ++x) {
          const float dx = (static_cast<float>(x) + 0.5f - c.x) / half.x;
          const float dy = (static_cast<float>(y) + 0.5f - (960 - c.y)) / half.y;
          // How far inside (below 1) or outside the outline the pixel's centre lies.
          const float reach = shape == GuideType::Circle ? std::sqrt(dx * dx + dy * dy)
                                                         : std::max(std::fabs(dx), std::fabs(dy));
          const float margin = 2.0f / std::min(half.x, half.y);
          const fv::Color under = plain[static_cast<size_t>(y * 540 + x)];
          const fv::Color got = dimmed[static_cast<size_t>(y * 540 + x)];
          fv::Color want = under;
          if (reach > 1 + margin) {
            ++outside;
            want = {under.r * (1 - tint.a) + tint.r * tint.a,
                    under.g * (1 - tint.a) + tint.g * tint.a,
                    under.b * (1 - tint.a) + tint.b * tint.a, 1};
          } else if (reach < 1 - margin) {
            ++inside;
          } else {
            continue;
          }
          const float off = std::max(
              {std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)});
          if (off > 3.0f / 255) ++wrong;
        }
      }
      EXPECT_GT(inside, 1000);
      EXPECT_GT(outside, 400000);
      EXPECT_EQ(wrong, 0) << (shape == GuideType::Circle ? "circle" : "rectangle")
                          << ": pixels not dimmed as the rest, placement " << k;
    }
  fv::Graphics::Shutdown();
}
