/*
 * Runs the showcase scene headless at 540 x 960 and drives it by real presses and releases, from
 * opening the second panel to closing it. The services are installed before the scene is loaded,
 * and one frame runs before a test starts. Objects are found by path, tapped at their screen
 * centre, and checked both through their state and through pixels of the drawn frame.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/TextRenderer.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Showcase.h"

using namespace fv;

namespace {

class ShowcaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    std::string error;
    ASSERT_TRUE(TextRenderer::Init(&error)) << error;
    ASSERT_TRUE(Graphics::InitHeadless(540, 960));
    RenderSystem::Install();
    TweenService::Install();
    EventSystem::Install();
    RegisterShowcaseScene();
    ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
    Engine::Step(Engine::kHeadlessFrameSeconds);
  }
  void TearDown() override {
    Engine::Reset();
    TextRenderer::Shutdown();
    Graphics::Shutdown();
    Screen::SetSize(540, 960);
  }
  static void TapObject(const char* path) {
    GameObject* go = SceneManager::Find(path);
    // A failed ASSERT leaves only this helper, so the calling test would carry on.
    ASSERT_NE(go, nullptr) << path;
    const Vector2 at = ScreenCenter(static_cast<RectTransform*>(go->transform()));
    Input::QueuePress(at);
    Engine::Step(Engine::kHeadlessFrameSeconds);
    Input::QueueRelease(at);
    Engine::Step(Engine::kHeadlessFrameSeconds);
  }
};

TEST_F(ShowcaseTest, TheButtonOpensTheSecondPanelWithAScaleTweenAndItClosesAgain) {
  // The second argument lets the search find an object that is still inactive.
  GameObject* second = SceneManager::Find("SecondPanel", true);
  ASSERT_NE(second, nullptr);
  Transform* win = second->transform()->Find("Window");
  EXPECT_FALSE(second->activeSelf());

  TapObject("ShowcaseButton");
  EXPECT_TRUE(second->activeSelf());
  // The tap has run only its two frames, so the window is caught early in its growth.
  EXPECT_LT(win->localScale().x, 0.5f);
  Engine::Run(0.5);
  EXPECT_FLOAT_EQ(win->localScale().x, 1);

  TapObject("SecondPanel/Window/CloseButton");
  EXPECT_TRUE(second->activeSelf());  // shrinking, then hidden
  Engine::Run(0.5);
  EXPECT_FALSE(second->activeSelf());

  // The frame shows the world behind the interface and the panel's art over it.
  const Color sky = Graphics::ReadPixel(5, 300);
  EXPECT_GT(sky.b, sky.r);
  const Vector2 panel =
      ScreenCenter(static_cast<RectTransform*>(SceneManager::Find("Panel")->transform()));
  // Screen positions count y from the bottom and ReadPixel counts from the top, hence 960 - y; the
  // sample lies 150 pixels right of the centre and 40 above it.
  const Color art =
      Graphics::ReadPixel(static_cast<int>(panel.x) + 150, 960 - static_cast<int>(panel.y) - 40);
  EXPECT_GT(art.r, art.b);
}

}  // namespace
