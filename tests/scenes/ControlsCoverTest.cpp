// The main screen's fixed controls must leave every tappable thing in the village reachable, on
// every screen shape the game supports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "foundation/ClickManager.h"
#include "foundation/GameCamera.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

struct ScreenShape {
  int w, h;
};

class ControlsCoverTest : public flint::testing::GameFixture,
                          public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fv::Screen::SetSize(GetParam().w, GetParam().h);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
    // The curtains open and the camera settles on the farm.
    Run(1.0);
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    fv::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }
};

// The interface elements a press at a screen point would land on, named by their paths.
std::string Describe(const std::vector<fv::Graphic*>& hits) {
  std::string out;
  for (const fv::Graphic* g : hits) {
    std::string path;
    for (const fv::Transform* t = g->transform(); t; t = t->parent())
      path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
    out += (out.empty() ? "" : ", ") + path;
  }
  return out;
}

TEST_P(ControlsCoverTest, NoControlCoversATappableObjectInAnyArea) {
  fv::Camera* cam = fv::Camera::main();
  ASSERT_NE(cam, nullptr);
  int checked = 0;
  for (int area = 0; area < 5; ++area) {
    fv::Transform* camT = cam->transform();
    camT->SetLocalPosition(
        {GameCamera::AreaX(area), camT->localPosition().y, camT->localPosition().z});
    Frame();
    for (fv::Collider2D* c : fv::SceneManager::FindObjectsOfType<fv::Collider2D>()) {
      if (!c->isActiveAndEnabled() || !ClickManager::Acts(c->tag())) continue;
      const fv::Vector2 centre = c->WorldShape().center;
      const fv::Vector3 screen = cam->WorldToScreenPoint({centre.x, centre.y, 0});
      if (screen.x < 0 || screen.y < 0 || screen.x > fv::Screen::width() ||
          screen.y > fv::Screen::height())
        continue;
      ++checked;
      const std::vector<fv::Graphic*> hits = fv::EventSystem::RaycastAll(screen.xy());
      EXPECT_TRUE(hits.empty()) << "area " << area << ": " << c->gameObject()->name()
                                << " is covered by " << Describe(hits);
    }
  }
  // Each area has something to tap; a scene that lost its colliders must not pass quietly.
  EXPECT_GE(checked, 5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ControlsCoverTest,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{1080, 2400},
                                           ScreenShape{1536, 2048}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
