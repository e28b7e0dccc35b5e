/*
 * Lays out a row of three children with a horizontal layout group and compares their boxes with
 * positions worked out by hand. The first test builds a fresh bar for each case and calls the
 * layout pass directly; the second leaves that pass to the engine's frame step. Boxes are read
 * with GetCanvasCorners, whose origin is the canvas centre, so edges are converted to distances
 * from the bar's own edges before comparing.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"

using namespace fv;

namespace {

class LayoutTest : public test::UiFixture {};

TEST_F(LayoutTest, HorizontalLayoutPlacesChildrenInTheRow) {
  struct Case {
    const char* what;
    TextAnchor align;
    bool controlWidth, expandWidth;
    std::vector<float> lefts, widths;
    float top;  // of every child, from the group's top edge
  };
  // Group 1000 x 200, padding 10/10/20/20, spacing 5; children 100, 200, 100 wide, 50 high.
  // Inner width 980, the row needs 410: 570 spare.
  const std::vector<Case> cases = {
      {"packed left", TextAnchor::UpperLeft, false, false, {10, 115, 320}, {100, 200, 100}, 20},
      {"packed centre",
       TextAnchor::MiddleCenter,
       false,
       false,
       {295, 400, 605},
       {100, 200, 100},
       75},
      {"packed right, bottom",
       TextAnchor::LowerRight,
       false,
       false,
       {580, 685, 890},
       {100, 200, 100},
       130},
      {"slots expanded", TextAnchor::UpperLeft, false, true, {10, 305, 700}, {100, 200, 100}, 20},
      {"slots expanded, centred",
       TextAnchor::UpperCenter,
       false,
       true,
       {105, 400, 795},
       {100, 200, 100},
       20},
      // No preferred widths (no text or sprite): the whole row is shared out.
      {"controlled and expanded",
       TextAnchor::UpperLeft,
       true,
       true,
       {10, 338.333f, 666.667f},
       {323.333f, 323.333f, 323.333f},
       20},
  };
  // Centring puts half the spare 570 on the left: 10 + 285 = 295; vertically 200 - 40 - 50 leaves
  // 110, so the top is 20 + 55 = 75. Expanding adds 570 / 3 = 190 to each slot, so the second
  // starts at 10 + 290 + 5 = 305, and centring inside the slots shifts each child by 95. With
  // controlled widths each child gets (980 - 10) / 3 = 323.333.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* bar = Rect("Bar", canvas_, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->padding = {10, 10, 20, 20};
    group->spacing = 5;
    group->childAlignment = c.align;
    group->childControlWidth = c.controlWidth;
    group->childForceExpandWidth = c.expandWidth;
    std::vector<RectTransform*> kids;
    for (float w : {100.0f, 200.0f, 100.0f})
      kids.push_back(Rect("Item", bar, {0.5f, 0.5f}, {0, 0}, {w, 50}));
    // An inactive child takes no room.
    Rect("Gone", bar, {0.5f, 0.5f}, {0, 0}, {300, 50})->gameObject()->SetActive(false);
    kids.front()->SetPivot({0.5f, 0.5f});
    kids.back()->SetPivot({1, 0});  // pivots must not move the boxes
    group->SetLayoutHorizontal();

    for (size_t i = 0; i < kids.size(); ++i) {
      const auto corners = kids[i]->GetCanvasCorners();
      // The 1000-wide bar is centred on the canvas, so its left edge is at -500 and its top edge
      // at 100.
      EXPECT_NEAR(corners[0].x - (-500), c.lefts[i], 0.01f) << "left of " << i;
      EXPECT_NEAR(kids[i]->rect().width, c.widths[i], 0.01f) << "width of " << i;
      EXPECT_NEAR(100 - corners[1].y, c.top, 0.01f) << "top of " << i;
    }
    scene_->Destroy(bar->gameObject());
    scene_->FlushDestroyed();
  }
}

TEST_F(LayoutTest, LayoutFollowsWidthChangesEveryFrame) {
  // A navigation bar: one button widens, its neighbours move along.
  RectTransform* bar = Rect("Bar", canvas_, {0.5f, 0.5f}, {0, 0}, {1000, 236});
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  RectTransform* a = Rect("A", bar, {0.5f, 0.5f}, {0, 0}, {208, 236});
  RectTransform* b = Rect("B", bar, {0.5f, 0.5f}, {0, 0}, {208, 236});
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_NEAR(b->GetCanvasCorners()[0].x, -500 + 208, 0.01f);
  // Only A is resized; B has to move by 42 through the next frame's layout, with no direct call to
  // the group.
  a->SetSizeDelta({250, 236});
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_NEAR(b->GetCanvasCorners()[0].x, -500 + 250, 0.01f);
}

}  // namespace
