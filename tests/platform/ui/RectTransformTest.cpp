#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace fv;

namespace {

class RectTransformTest : public test::UiFixture {};

void ExpectNear(Vector3 got, Vector2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeFollowTheFrameSize) {
  // Top-left badge, a stretched panel with a 20-unit margin, and a child pinned to the
  // panel's lower-right corner.
  RectTransform* badge = Rect("Badge", canvas_, {0, 1}, {20, -30}, {200, 100});
  RectTransform* panel = Rect("Panel", canvas_, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  panel->SetAnchors({0, 0}, {1, 1});
  RectTransform* corner = Rect("Corner", panel, {1, 0}, {-10, 10}, {50, 50});

  struct Frame {
    int w, h;
    float canvasWidth;
  };
  for (const Frame f : {Frame{1080, 1920, 1080}, Frame{1080, 2400, 864}}) {
    SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
    Screen::SetSize(f.w, f.h);
    Canvas::UpdateAll();
    const float halfW = f.canvasWidth / 2;
    EXPECT_NEAR(canvas_->rect().width, f.canvasWidth, 0.01f);
    EXPECT_NEAR(canvas_->rect().height, 1920, 0.01f);

    auto b = badge->GetCanvasCorners();
    ExpectNear(b[0], {-halfW + 20, 960 - 30 - 100}, "badge bottom-left");
    ExpectNear(b[2], {-halfW + 220, 930}, "badge top-right");

    EXPECT_NEAR(panel->rect().width, f.canvasWidth - 40, 0.01f);
    EXPECT_NEAR(panel->rect().height, 1880, 0.01f);
    auto c = corner->GetCanvasCorners();
    ExpectNear(c[3], {halfW - 20 - 10, -960 + 20 + 10}, "corner bottom-right");
    ExpectNear(c[1], {halfW - 30 - 50, -930 + 50}, "corner top-left");

    // World space of a canvas is screen pixels, origin lower-left.
    const float s = static_cast<float>(f.h) / 1920;
    auto pw = panel->GetWorldCorners();
    ExpectNear(pw[0], {20 * s, 20 * s}, "panel bottom-left in pixels");
    ExpectNear(pw[2], {f.w - 20 * s, f.h - 20 * s}, "panel top-right in pixels");
    const Vector2 centre = ScreenCenter(corner);
    EXPECT_NEAR(centre.x, (halfW - 55 + halfW) * s, 0.01f);
    EXPECT_NEAR(centre.y, (30 + 25) * s, 0.01f);
  }
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionStayConsistent) {
  // A parent whose pivot is its lower-left corner: its children's local origin is there.
  RectTransform* parent = Rect("Parent", canvas_, {0.5f, 0.5f}, {0, 0}, {400, 200});
  parent->SetPivot({0, 0});
  RectTransform* child = Rect("Child", parent, {0.5f, 0.5f}, {10, 5}, {20, 20});

  EXPECT_EQ(child->localPosition(), (Vector3{210, 105, 0}));
  child->SetLocalPosition({0, 0, 0});  // e.g. a tween writing local position
  EXPECT_EQ(child->anchoredPosition(), (Vector2{-200, -100}));

  // The parent grows: the child keeps its anchored offset from the parent's centre.
  parent->SetSizeDelta({600, 200});
  EXPECT_EQ(child->anchoredPosition(), (Vector2{-200, -100}));
  EXPECT_EQ(child->localPosition(), (Vector3{100, 0, 0}));

  // A new object placed under the parent is laid out from the start.
  RectTransform* fresh = static_cast<RectTransform*>(
      scene_->CreateObject<RectTransform>("Fresh", parent)->transform());
  EXPECT_EQ(fresh->localPosition(), (Vector3{300, 100, 0}));

  // Re-parenting keeps the world placement and re-derives the anchored position.
  const Vector3 world = child->position();
  child->SetParent(canvas_);
  ExpectNear(child->position(), world.xy(), "world kept");
  EXPECT_NEAR(child->anchoredPosition().x, child->localPosition().x, 0.01f);
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndDegenerateRectangles) {
  RectTransform* bar = Rect("Bar", canvas_, {0.5f, 0.5f}, {0, 0}, {0, 100});
  bar->SetAnchors({0, 0.5f}, {1, 0.5f});
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_NEAR(bar->rect().width, 300, 0.01f);
  EXPECT_NEAR(bar->sizeDelta().x, 300 - 1080, 0.01f);

  // A window scaled to nothing (a closed panel) contains no point, not even its centre.
  bar->SetLocalScale({0, 0, 1});
  EXPECT_FALSE(bar->ContainsWorldPoint(ScreenCenter(bar)));
  bar->SetLocalScale({1, 1, 1});
  EXPECT_TRUE(bar->ContainsWorldPoint(ScreenCenter(bar)));
  // Rotated a quarter turn, the 300 x 100 bar is tall and thin.
  bar->SetLocalRotation(90);
  const Vector2 c = ScreenCenter(bar);
  const float s = Canvas::scaleFactor();
  EXPECT_TRUE(bar->ContainsWorldPoint({c.x, c.y + 140 * s}));
  EXPECT_FALSE(bar->ContainsWorldPoint({c.x + 140 * s, c.y}));
}

TEST_F(RectTransformTest, RightToLeftMirrorsInsideAScopeOnly) {
  // A row 400 wide: an icon pinned 20 in from its left, a label filling its right half, and a
  // picture whose painted spots must not move.
  RectTransform* row = Rect("Row", canvas_, {0.5f, 0.5f}, {100, 0}, {400, 100});
  RectTransform* icon = Rect("Icon", row, {0, 0.5f}, {40, 0}, {40, 40});
  icon->SetPivot({0, 0.5f});
  RectTransform* label = Rect("Label", row, {0.5f, 0}, {0, 0}, {0, 0});
  label->SetAnchors({0.5f, 0}, {1, 1});
  RectTransform* map = Rect("Map", row, {0.5f, 0.5f}, {0, 0}, {100, 100});
  RectTransform* spot = Rect("Spot", map, {0, 0.5f}, {10, 0}, {10, 10});
  row->SetMirrorScope(true);
  map->SetKeepLeftToRight(true);
  const auto before = [&](RectTransform* r) { return r->GetCanvasCorners(); };
  const auto rowBefore = before(row), iconBefore = before(icon), labelBefore = before(label),
             spotBefore = before(spot);

  RectTransform::SetRightToLeft(true);
  // The scope keeps its place; inside it everything trades sides across the row's centre x = 100.
  ExpectNear(row->GetCanvasCorners()[0], rowBefore[0].xy(), "row stays");
  EXPECT_TRUE(icon->mirrored());
  EXPECT_FALSE(row->mirrored());
  ExpectNear(icon->GetCanvasCorners()[3], {200 - iconBefore[0].x, iconBefore[0].y},
             "icon at the right");
  ExpectNear(label->GetCanvasCorners()[0], {200 - labelBefore[3].x, labelBefore[3].y},
             "label at the left");
  // What was set reads back as set.
  EXPECT_EQ(icon->anchoredPosition(), (Vector2{40, 0}));
  EXPECT_EQ(icon->pivot(), (Vector2{0, 0.5f}));
  // Inside the map nothing mirrors but the map's own place, which is the row's centre.
  EXPECT_FALSE(spot->mirrored());
  ExpectNear(spot->GetCanvasCorners()[0], spotBefore[0].xy(), "spot stays on its picture");
  // A move made while mirrored is read in the reading direction.
  icon->SetAnchoredPosition({60, 0});
  ExpectNear(icon->GetCanvasCorners()[3], {200 - (iconBefore[0].x + 20), iconBefore[0].y},
             "moved inward");

  RectTransform::SetRightToLeft(false);
  ExpectNear(icon->GetCanvasCorners()[0], {iconBefore[0].x + 20, iconBefore[0].y},
             "back at the left");
  ExpectNear(label->GetCanvasCorners()[0], labelBefore[0].xy(), "label back");
}

}  // namespace
