// A desktop window can be resized while the village runs: the camera and the navigation bar
// must then fit the new shape as they would at a start in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

struct Fit {
  float barScale = 0;
  float orthoSize = 0;
};

class WindowResizeTest : public GameFixture {
 protected:
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    fv::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }

  // Starts the village on a screen of w × h, as a start in a window of that size does.
  static void StartAt(int w, int h) {
    fv::Screen::SetSize(w, h);
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    fv::Store::SetInt("Guide", 1);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
    Run(1.0);
  }

  static Fit Measure() {
    Fit f;
    const UIMainPanel* main = UIMrg::Instance() ? UIMrg::Instance()->MainPanel() : nullptr;
    if (main && main->navBar) f.barScale = main->navBar->localScale().x;
    if (const fv::Camera* cam = fv::Camera::main()) f.orthoSize = cam->orthographicSize();
    return f;
  }
};

TEST_F(WindowResizeTest, AResizedWindowFitsAsAStartAtItsSizeWould) {
  struct Shape {
    int w, h;
  };
  // A wider window, a narrower one, and back to the first: each as a start there shows it.
  const std::vector<Shape> shapes{{600, 900}, {400, 960}, {540, 960}};
  std::vector<Fit> fresh;
  for (const Shape& s : shapes) {
    StartAt(s.w, s.h);
    fresh.push_back(Measure());
  }
  StartAt(540, 960);
  for (size_t i = 0; i < shapes.size(); ++i) {
    fv::Screen::SetSize(shapes[i].w, shapes[i].h);
    Run(0.1);
    const Fit now = Measure();
    EXPECT_FLOAT_EQ(now.barScale, fresh[i].barScale)
        << "the bar after a resize to " << shapes[i].w << "x" << shapes[i].h;
    EXPECT_FLOAT_EQ(now.orthoSize, fresh[i].orthoSize)
        << "the camera after a resize to " << shapes[i].w << "x" << shapes[i].h;
  }
}

}  // namespace
}  // namespace flint::testing
