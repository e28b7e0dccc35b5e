// A frame is drawn and presented only when something drawn changed, and what stays on screen
// is what a fresh drawing would show.

#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "support/FrameCheck.h"

using namespace fv;
using namespace fv::test;

namespace {

class FrameSkipTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(Graphics::InitHeadless(200, 200));
    TweenService::Install();
    camera = AddCamera("Cam", {0, 0, -10}, 1);
    camera->SetBackgroundColor({0, 0, 0.4f, 1});
    hut = AddSprite("Hut", "hut.svg", {-0.4f, 0.3f, 0});
    square = AddSprite("Square", "red_square.svg", {0.5f, -0.4f, 0});
    PresentedOver(2);
  }

  Camera* camera = nullptr;
  SpriteRenderer* hut = nullptr;
  SpriteRenderer* square = nullptr;
};

TEST_F(FrameSkipTest, AnUnchangedSceneAndSettersOfTheSameValuePresentNothing) {
  EXPECT_EQ(PresentedOver(120), 0);
  // Code that re-asserts what it already shows, as layouts and labels do every frame.
  hut->transform()->SetPosition(hut->transform()->position());
  hut->transform()->SetLocalScale(hut->transform()->localScale());
  hut->SetColor(hut->color());
  hut->SetSprite(hut->sprite());
  hut->gameObject()->SetActive(true);
  hut->SetEnabled(true);
  camera->SetOrthographicSize(camera->orthographicSize());
  RenderSystem::SetClearColor({0, 0, 0, 1});
  EXPECT_EQ(PresentedOver(10), 0);
}

TEST_F(FrameSkipTest, EachChangeOfTheWorldPresentsTheFramesItNeeds) {
  struct Change {
    const char* what;
    std::function<void()> apply;
    long frames;
  };
  // A change of drawn size shows a picture scaled from the old one for a frame, then the one
  // made at the new size: two frames.
  const Change changes[] = {
      {"move",
       [&] {
         hut->transform()->SetPosition({-0.3f, 0.3f, 0});
       },
       1},
      {"turn", [&] { hut->transform()->SetLocalRotation(20); }, 1},
      {"scale",
       [&] {
         hut->transform()->SetLocalScale({1.5f, 1.5f, 1});
       },
       2},
      {"colour",
       [&] {
         square->SetColor({0.5f, 1, 0.5f, 1});
       },
       1},
      {"alpha", [&] { square->SetAlpha(0.5f); }, 1},
      {"flip", [&] { hut->SetFlipX(true); }, 1},
      {"order", [&] { hut->SetSortingOrder(5); }, 1},
      {"picture", [&] { square->SetSprite(Sprite::Load(TestAsset("two_tone.svg"))); }, 1},
      {"hide", [&] { square->gameObject()->SetActive(false); }, 1},
      {"show", [&] { square->gameObject()->SetActive(true); }, 1},
      {"disable", [&] { hut->SetEnabled(false); }, 1},
      {"enable", [&] { hut->SetEnabled(true); }, 1},
      {"new object",
       [&] {
         AddSprite("More", "red_square.svg", {-0.6f, -0.6f, 0});
       },
       1},
      {"destroy", [&] { scene().Destroy(SceneManager::Find("More")); }, 1},
      // Kept where it was on screen: nothing to draw.
      {"reparent", [&] { square->transform()->SetParent(hut->transform()); }, 0},
      {"camera pan",
       [&] {
         camera->transform()->SetPosition({0.2f, 0, -10});
       },
       1},
      {"camera zoom", [&] { camera->SetOrthographicSize(1.2f); }, 2},
      {"background",
       [&] {
         camera->SetBackgroundColor({0.3f, 0, 0, 1});
       },
       1},
      {"viewport",
       [&] {
         camera->SetRect({0, 0, 0.8f, 1});
       },
       1},
      {"frame size", [&] { Graphics::Resize(240, 200); }, 1},
      {"new renderer, same size", [&] { Graphics::InitHeadless(240, 200); }, 1},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_EQ(PresentedOver(10), c.frames) << c.what;
    ExpectScreenIsCurrent(c.what);
  }
}

TEST_F(FrameSkipTest, BatterySaverDrawsTwentyFramesASecondWhenIdleAndWakesOnTheFirstInput) {
  EXPECT_FALSE(RenderSystem::batterySaver()) << "off unless the player turns it on";
  RenderSystem::SetBatterySaver(true);
  // Something moves all the time, so every frame has a change to show.
  Tween::Rotate(hut->transform(), 360, 1).SetLoops(-1);
  EXPECT_EQ(PresentedOver(9 * 60), 9 * 60) << "full rate during the first ten seconds";
  PresentedOver(60);

  const int64_t frameBefore = Time::frameCount();
  const double timeBefore = Time::time();
  EXPECT_EQ(PresentedOver(60), RenderSystem::kSaverFramesPerSecond);
  EXPECT_EQ(Time::frameCount() - frameBefore, 60) << "the game still steps every frame";
  EXPECT_NEAR(Time::time() - timeBefore, 1.0, 1e-9);

  Input::QueueMove({50, 50});
  EXPECT_EQ(PresentedOver(1), 1) << "the first input draws at once";
  EXPECT_EQ(PresentedOver(60), 60);

  // A change held back by the saver is shown at its next frame, not lost.
  TweenService::KillAll();
  PresentedOver(11 * 60);
  square->SetColor({0, 1, 0, 1});
  EXPECT_EQ(PresentedOver(3), 1);
  ExpectScreenIsCurrent("a change while saving");
}

}  // namespace
