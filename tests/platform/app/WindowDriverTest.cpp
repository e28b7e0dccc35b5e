/*
 * Feeds hand-made SDL events to WindowDriver::HandleEvent and checks what the game then sees
 * through Input, Application, RenderSystem and a probe component. No real window is opened: the
 * fixture sets up headless graphics of 540 by 960 and loads a scene holding the probe. Pointer and
 * key events are read after an Engine::Step, while pause and quit are checked straight after the
 * event. The last test lets the driver run its own loop and counts the frames.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/WindowDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "support/FrameCheck.h"

using namespace fv;

namespace {

// Keeps every pause call in order instead of the latest state, so a repeated notification shows up
// as an extra entry.
class PauseProbe : public Component {
 public:
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  void OnApplicationQuit() override { quit = true; }
  std::vector<bool> heard;
  bool quit = false;
};

class WindowDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    // The height of 960 matters to the pointer test, which expects y to be measured from the
    // bottom edge.
    ASSERT_TRUE(Graphics::InitHeadless(540, 960));
    SceneManager::Register("T",
                           [](Scene& s) { s.CreateObject("Probe")->AddComponent<PauseProbe>(); });
    SceneManager::LoadScene("T");
    // Borrowed from the scene's object, so it is not to be used after the Engine::Reset in
    // TearDown.
    probe = SceneManager::Find("Probe")->GetComponent<PauseProbe>();
  }
  void TearDown() override {
    Engine::Reset();
    Graphics::Shutdown();
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    // SDL_Event is a union, so it is zeroed first and only the members that belong to the event
    // type are filled in.
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  PauseProbe* probe = nullptr;
};

TEST_F(WindowDriverTest, PointerIsFlippedToLowerLeftOrigin) {
  WindowDriver::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  // The step takes the event into the frame's input. SDL counts y from the top, so 60 becomes 960
  // - 60 = 900, and 960 below becomes 0.
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 900}));
  WindowDriver::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 960));
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 0}));

  // Other buttons are not the game's pointer.
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
  // The left button was released above, so any pressed state after this step could only come from
  // the right one.
  right.button.button = SDL_BUTTON_RIGHT;
  WindowDriver::HandleEvent(right);
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton());
}

TEST_F(WindowDriverTest, HidingPausesRestoringResumesClosingQuits) {
  WindowDriver::HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(Application::isPaused());
  WindowDriver::HandleEvent(Window(SDL_WINDOWEVENT_HIDDEN));  // already paused: heard once
  WindowDriver::HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(Application::isPaused());
  // Three window events, but just one pause and one resume reach the component.
  EXPECT_EQ(probe->heard, (std::vector<bool>{true, false}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  WindowDriver::HandleEvent(quit);
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_TRUE(probe->quit);
}

// An unchanged game draws nothing, so whatever the window system lost must be drawn again.
TEST_F(WindowDriverTest, UncoveringResizingOrRestoringTheWindowDrawsItAgain) {
  RenderSystem::Install();
  // Lets the new scene finish its first drawing. The check after it sets the baseline: with
  // nothing changed, no frame is presented, so each 1 below is owed to the window event.
  test::PresentedOver(2);
  ASSERT_EQ(test::PresentedOver(5), 0);
  for (Uint8 event :
       {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
    SDL_Event e = Window(event);
    // SDL carries the new size in data1 and data2. It equals the current size, so the redraw
    // cannot depend on the size being different.
    e.window.data1 = 540;
    e.window.data2 = 960;
    WindowDriver::HandleEvent(e);
    EXPECT_EQ(test::PresentedOver(5), 1) << "window event " << int{event};
  }
}

TEST_F(WindowDriverTest, AKeyPressIsDownForOneFrameAndHeldRepeatsAreNotPresses) {
  auto key = [](SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    WindowDriver::HandleEvent(e);
  };
  // Four presses arrive before a single step, and the three the game knows must all survive until
  // it.
  key(SDLK_3);
  key(SDLK_KP_2);  // the keypad's digits are the same keys
  key(SDLK_ESCAPE);
  key(SDLK_q);  // not a key the game asks about
  Engine::Step(1.0 / 60);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha2));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha1));

  // No key-up was sent for 3, so this is the repeat SDL reports while a key is held. Escape gets
  // no event at all and must still stop counting as down after its one frame.
  key(SDLK_3, true);
  Engine::Step(1.0 / 60);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Alpha3)) << "a held key is one press";
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

// A village left alone with the battery saver on steps no faster than the saver draws, and a
// touch brings the full rate back at once.
TEST_F(WindowDriverTest, TheBatterySaverSlowsTheLoopUntilTheNextTouch) {
  auto stepsOver = [](double seconds) {
    const int64_t before = Time::frameCount();
    WindowDriver::RunFor(seconds);
    return Time::frameCount() - before;
  };
  // Half a second's worth of frames at the saver's rate, plus two for timing slack at the ends.
  const int64_t saverSteps = RenderSystem::kSaverFramesPerSecond / 2 + 2;
  RenderSystem::SetBatterySaver(true);
  // One long step passes the idle limit at once, so the test does not wait it out in real time.
  Engine::Step(RenderSystem::kSaverIdleSeconds + 1);
  ASSERT_TRUE(RenderSystem::saving());
  EXPECT_LE(stepsOver(0.5), saverSteps);
  WindowDriver::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60));
  EXPECT_GT(stepsOver(0.5), saverSteps) << "a touch wakes the loop";
  RenderSystem::SetBatterySaver(false);
}

}  // namespace
