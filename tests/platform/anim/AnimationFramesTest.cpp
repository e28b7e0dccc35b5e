// Moving things present the frames they move in: a sprite animation at its own rate, a tween
// while it runs, particles while they live, and nothing once they stop.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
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

  // A tween moves its object every frame it runs, and not after.
  Tween::Move(hut->transform(), {0.4f, 0.3f, 0}, 0.5f);
  EXPECT_EQ(PresentedOver(30), 30) << "a half-second tween";
  EXPECT_EQ(PresentedOver(30), 0) << "after the tween";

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

}  // namespace
