// Moving things present the frames they move in: a sprite animation at its own rate, a tween
// while it runs, particles while they live, and nothing once they stop.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/anim/PicturePace.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "support/FrameCheck.h"

using namespace fv;
using namespace fv::test;

namespace {

class AnimationFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    ASSERT_TRUE(Graphics::InitHeadless(200, 200));
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
    RenderSystem::Install();
    TweenService::Install();
    GameObject* cam = SceneManager::CreateObject("Cam");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(1);
    GameObject* go = SceneManager::CreateObject("Hut");
    hut = go->AddComponent<SpriteRenderer>(Sprite::Load("../tests/platform/render/data/hut.svg"));
    PresentedOver(2);
  }
  void TearDown() override {
    Engine::Reset();
    Sprite::ClearCache();
    Graphics::Shutdown();
    Screen::SetSize(540, 960);
  }
  SpriteRenderer* hut = nullptr;
};

TEST_F(AnimationFramesTest, AnimationsTweensAndParticlesPresentAtTheirOwnRates) {
  // Eight pictures a second dirty eight frames a second, not sixty.
  std::vector<std::string> errors;
  auto controller =
      AnimatorController::Parse(nlohmann::json::parse(R"({"default": "Walk", "states": {"Walk": {
          "frames": ["anim/a.svg", "anim/b.svg"], "frameRate": 8}}})"),
                                "anim/test.json", &errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  GameObject* walker = SceneManager::CreateObject("Walker");
  walker->AddComponent<SpriteRenderer>();
  walker->AddComponent<Animator>(controller);
  PresentedOver(1);
  EXPECT_EQ(PresentedOver(60), 8) << "a sprite animation at 8 frames a second";
  walker->SetActive(false);
  PresentedOver(1);

  // A tween moves its object every frame it runs, and not after: here by two pixels a frame.
  Tween::Move(hut->transform(), {0.6f, 0, 0}, 0.5f).SetEase(Ease::Linear);
  EXPECT_EQ(PresentedOver(30), 30) << "a half-second tween";
  EXPECT_EQ(PresentedOver(30), 0) << "after the tween";
  // A creep by a fifth of a pixel a frame shows only the frames that reach a new pixel.
  Tween::Move(hut->transform(), {0.66f, 0, 0}, 0.5f).SetEase(Ease::Linear);
  const long creeping = PresentedOver(30);
  EXPECT_GE(creeping, 5) << "a creep of six pixels";
  EXPECT_LE(creeping, 7) << "a creep of six pixels";
  ExpectScreenIsCurrent("after a creep");

  // Particles move every frame they live, including the one that ends the last of them.
  auto* effect = SceneManager::CreateObject("Dust")->AddComponent<ParticleEffect>();
  effect->playOnEnable = false;
  effect->Stop();
  effect->lifetime = 0.2f;
  effect->Emit(6);
  int alive = 0;
  const long before = RenderSystem::presentedFrames();
  while (effect->particleCount() > 0 && alive < 60) {
    PresentedOver(1);
    ++alive;
  }
  EXPECT_EQ(RenderSystem::presentedFrames() - before, alive);
  EXPECT_EQ(PresentedOver(30), 0) << "after the last particle";
  ExpectScreenIsCurrent("particles gone");
}

// Walks like a paced character: every frame it is told the time, and moves when its pace says.
class Walker : public Component {
 public:
  void Update() override {
    const float walked = pace.Step(Time::deltaTime());
    if (walked > 0) transform()->SetPosition(transform()->position() + Vector3{walked, 0, 0});
  }
  PicturePace pace{15};
};

TEST_F(AnimationFramesTest, SampledPosesAndPacedWalksChangeTheFrameOnTheSameFifteenMoments) {
  // Two turning pictures started at different times, each turning every frame it is shown.
  std::vector<std::string> errors;
  auto controller = AnimatorController::Parse(nlohmann::json::parse(R"({"default": "Turn",
      "states": {"Turn": {"sampleRate": 15, "length": 1,
        "curves": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]}}})"),
                                              "anim/turn.json", &errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  for (int i = 0; i < 2; ++i) {
    GameObject* go = SceneManager::CreateObject("Turner");
    go->transform()->SetPosition({-0.5f + i * 0.6f, 0.4f, 0});
    go->AddComponent<SpriteRenderer>(Sprite::Load("../tests/platform/render/data/hut.svg"));
    go->AddComponent<Animator>(controller);
    PresentedOver(15);
  }
  // A second of the clock holds fifteen moments; where its edges fall on a frame may add or
  // take one, never the fifteen more a second picture of its own would.
  EXPECT_NEAR(PresentedOver(60), 15, 1) << "two turning pictures, one moment";
  // A walk of a pixel or more a picture, paced alike, adds no frames of its own.
  hut->gameObject()->AddComponent<Walker>();
  PresentedOver(4);
  EXPECT_NEAR(PresentedOver(60), 15, 1) << "turning pictures and a walk";
  ExpectScreenIsCurrent("after the walk");
}

}  // namespace
