#include "RenderFixture.h"
#include "platform/render/CameraTween.h"
#include "platform/tween/TweenService.h"

using namespace fv;
using namespace fv::test;

namespace {

class CameraTweenTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    TweenService::Install();
  }
};

TEST_F(CameraTweenTest, ZoomReachesItsSizeAndDiesWithTheCamera) {
  Camera* cam = AddCamera("Cam", {}, 9.6f);
  DOOrthoSize(cam, 7.6f, 0.5f);
  Engine::Run(0.25);
  EXPECT_GT(cam->orthographicSize(), 7.6f);
  EXPECT_LT(cam->orthographicSize(), 9.6f);
  Engine::Run(0.3);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 7.6f);

  // A zoom still running when its camera goes must not touch the freed camera.
  DOOrthoSize(cam, 9.6f, 0.5f);
  Engine::Run(0.1);
  Destroy(cam->gameObject());
  Engine::Run(0.5);
  EXPECT_EQ(TweenService::ActiveCount(), 0);
  EXPECT_FALSE(DOOrthoSize(nullptr, 1, 1).IsActive());
}

}  // namespace
