/*
 * These tests check how a camera maps between world, viewport and screen coordinates, and which
 * camera counts as the main one. The fixture fixes the screen at 1080 by 1920, so expected pixels
 * can be worked out by hand. Conversions are tested both against known values and by going there
 * and back.
 */
#include "RenderFixture.h"

using namespace fv;
using namespace fv::test;

namespace {

class CameraTest : public RenderTest {
 protected:
  // The base setup runs first so that the screen size set here is the one in force.
  void SetUp() override {
    RenderTest::SetUp();
    Screen::SetSize(1080, 1920);
  }
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(CameraTest, WorldToScreenIsLowerLeftOriginYUp) {
  struct Case {
    const char* what;
    Vector3 camera;
    float size;
    Rect viewport;
    Vector3 world, screen;
  };
  // Size is half the visible height, so 9.6 gives 1920 / 19.2 = 100 pixels a unit, and 4.8 gives
  // 200. Screen z is the distance from the camera, here 0 - (-10) = 10. The quarter viewport is
  // 960 pixels high for 4 units, or 240 a unit; its middle is (810, 1440), so y = 2 lands at 1440
  // + 480 = 1920.
  const Case cases[] = {
      {"centre", {0, 0, -10}, 9.6f, {0, 0, 1, 1}, {0, 0, 0}, {540, 960, 10}},
      {"top edge is the highest y", {0, 0, -10}, 9.6f, {0, 0, 1, 1}, {0, 9.6f, 0}, {540, 1920, 10}},
      {"right edge", {0, 0, -10}, 9.6f, {0, 0, 1, 1}, {5.4f, 0, 0}, {1080, 960, 10}},
      {"camera moved to an area", {12, -30, -10}, 9.6f, {0, 0, 1, 1}, {12, -30, 0}, {540, 960, 10}},
      {"zoomed in doubles the scale", {0, 0, -10}, 4.8f, {0, 0, 1, 1}, {1, 1, 0}, {740, 1160, 10}},
      // A close-up in the upper-right quarter keeps its own aspect (0.5625) and origin.
      {"viewport quarter", {0, 0, -10}, 2, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 2, 0}, {810, 1920, 10}},
  };
  for (const Case& c : cases) {
    Camera* cam = AddCamera(c.what, c.camera, c.size);
    cam->SetRect(c.viewport);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, c.what);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.what);
    cam->SetEnabled(false);
  }
}

TEST_F(CameraTest, ConversionsRoundTripThroughViewportAndScreen) {
  Camera* cam = AddCamera("Cam", {24, -30, -10}, 12);
  cam->SetRect({0.1f, 0.2f, 0.6f, 0.5f});
  // The last point lies far outside the view, so conversions must not clamp to the viewport.
  const Vector3 points[] = {{24, -30, 0}, {20.5f, -25, 3}, {30, -41, -2}, {-100, 100, 0}};
  for (Vector3 p : points) {
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, "via viewport");
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, "via screen");
    ExpectNear(cam->ViewportToScreenPoint(cam->WorldToViewportPoint(p)), cam->WorldToScreenPoint(p),
               "viewport to screen agrees");
  }
  // The camera's own position is the middle of its viewport.
  ExpectNear(cam->WorldToViewportPoint({24, -30, -10}), {0.5f, 0.5f, 0}, "centre");
}

TEST_F(CameraTest, AspectAndViewFollowTheScreen) {
  Camera* cam = AddCamera("Cam", {0, 0, -10}, 9.6f);
  EXPECT_FLOAT_EQ(cam->aspect(), 0.5625f);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 100);
  Screen::SetSize(1080, 2400);  // a taller phone: same ortho size shows the same height
  EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
  const Rect view = cam->worldRect();
  // Height stays 2 * 9.6 = 19.2. Width is 19.2 * 0.45 = 8.64, and x is the left edge, half of that
  // below zero.
  EXPECT_FLOAT_EQ(view.height, 19.2f);
  EXPECT_NEAR(view.width, 8.64f, 1e-4);
  EXPECT_NEAR(view.x, -4.32f, 1e-4);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = AddCamera("First", {}, 5);
  // With no tagged camera, an enabled untagged one is used instead.
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = AddCamera("Main", {}, 5);
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // The component is enabled again so that only the inactive object can rule this camera out.
  tagged->SetEnabled(true);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
