#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiKit.h"
#include "support/GameFixture.h"
#include "ui/GuideController.h"
#include "ui/Step.h"
#include "ui/UIGuidePanel.h"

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
      for (auto& piece : controller->dim)
        piece = kit::Rect(root, "Dim", kit::kCenter, {0, 0}, {0, 0});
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
  const float half = std::sqrt(100.0f * 100.0f + 50.0f * 50.0f);
  controller->Guide(left, GuideType::Circle, 2, 1, TranslateType::Direct, 1);
  EXPECT_NEAR(R(controller), 2 * half, 0.01);
  EXPECT_NEAR(controller->Center().x, -200, 0.01);
  EXPECT_NEAR(controller->Center().y, 100, 0.01);
  Run(0.5);
  EXPECT_NEAR(R(controller), 1.5f * half, half * 0.05f);
  // The frame that ends the scaling lands on the final size exactly, not a frame short of it.
  Run(0.6);
  EXPECT_FALSE(controller->circleGuide.isScaling);
  EXPECT_FLOAT_EQ(R(controller), half);
}

TEST_F(GuideMaskTest, ARectangleShowsItsFinalSizeFirstThenAnimatesFromItsScale) {
  Build();
  controller->Guide(right, GuideType::Rect, 3, 0.5f, TranslateType::Direct, 1);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderY, 40);
  Frame();
  EXPECT_GT(controller->rectMat.sliderX, 80);
  Run(0.6);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderY, 40);
}

TEST_F(GuideMaskTest, ASlowMoveGlidesFromThePreviousCentreAndDirectJumps) {
  Build();
  controller->Guide(left, GuideType::Circle, 1, 0.2f, TranslateType::Direct, 0);
  controller->Guide(right, GuideType::Circle, 1, 0.2f, TranslateType::Slow, 0.5f);
  EXPECT_NEAR(controller->Center().x, -200, 0.01) << "a glide starts where the last hole was";
  Run(0.25);
  EXPECT_NEAR(controller->Center().x, 50, 15);
  Run(0.3);
  EXPECT_NEAR(controller->Center().x, 300, 0.01);
  EXPECT_NEAR(controller->Center().y, -100, 0.01);
  controller->Guide(left, GuideType::Circle, 1, 0.2f, TranslateType::Direct, 0.5f);
  EXPECT_NEAR(controller->Center().x, -200, 0.01);
}

TEST_F(GuideMaskTest, DurationsOfZeroAreInstant) {
  Build();
  controller->Guide(left, GuideType::Circle, 2, 0, TranslateType::Direct, 0);
  controller->Guide(right, GuideType::Rect, 4, 0, TranslateType::Slow, 0);
  EXPECT_FLOAT_EQ(controller->rectMat.sliderX, 30);
  EXPECT_NEAR(controller->Center().x, 300, 0.01);
  EXPECT_FALSE(std::isnan(controller->Center().y));
  Frame();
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
  // The dim leaves the hole's square open and covers the rest.
  EXPECT_NEAR(controller->dim[0]->anchoredPosition().y - controller->dim[0]->sizeDelta().y / 2, 150,
              0.5);
  EXPECT_NEAR(controller->dim[2]->anchoredPosition().x + controller->dim[2]->sizeDelta().x / 2,
              -300, 0.5);
}

}  // namespace
