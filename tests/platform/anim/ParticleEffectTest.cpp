/*
 * Steps a particle effect through fixed frames and checks its motion, emission and drawing against
 * values worked out by hand. The fixture loads an empty scene with one effect at (2, -3), which
 * the tests tune through its public fields. The effect starts out playing, so they call Stop(true)
 * first to begin with no particles, then Emit or Play.
 */
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

using namespace fv;

namespace {

constexpr double kFrame = 1.0 / 60;

class ParticleEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's state is static and outlives a test, so it is reset before and after.
    Engine::Reset();
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
    GameObject* go = SceneManager::CreateObject("Bubbles");
    go->transform()->SetLocalPosition({2, -3});
    effect = go->AddComponent<ParticleEffect>();
  }
  void TearDown() override { Engine::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Step(kFrame);
  }
  ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, BurstMovesUnderGravityFadesAndDies) {
  effect->Stop(true);
  effect->lifetime = 1;
  effect->speed = 2;
  effect->direction = 90;
  effect->spread = 0;
  effect->gravity = {0, -4};
  effect->startSize = 0.2f;
  effect->endSize = 0.6f;
  effect->startColor = {1, 1, 1, 1};
  effect->endColor = {1, 1, 1, 0};
  effect->Emit(5);
  ASSERT_EQ(effect->particleCount(), 5);

  Frames(30);  // half a life: rose 2*0.5 - 4*0.25/2 = 0.5 and is slowing
  const Particle& p = effect->particles().front();
  EXPECT_NEAR(p.position.x, 2, 1e-4);
  EXPECT_NEAR(p.position.y, -3 + 0.5f, 0.05f);
  // At half a life the speed is 2 - 4 * 0.5 = 0, the top of the rise.
  EXPECT_NEAR(p.velocity.y, 0, 1e-3);
  EXPECT_NEAR(effect->SizeOf(p), 0.4f, 0.01f);
  EXPECT_NEAR(effect->ColorOf(p).a, 0.5f, 0.01f);
  // 30 + 31 = 61 frames, just past the lifetime of one second.
  Frames(31);
  EXPECT_EQ(effect->particleCount(), 0);
}

TEST_F(ParticleEffectTest, PlayEmitsAtItsRateUntilStoppedOrItsDurationEnds) {
  EXPECT_TRUE(effect->isPlaying()) << "plays when it becomes active";
  effect->Stop(true);
  effect->rate = 30;
  effect->lifetime = 10;
  effect->loop = false;
  effect->duration = 0.5f;
  effect->Play();
  Frames(60);
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_NEAR(effect->particleCount(), 15, 1);

  effect->loop = true;
  // Another 30 are due in the next second on top of the 15 alive, and none dies within its 10 s,
  // so the cap of 20 is reached.
  effect->maxParticles = 20;
  effect->Play();
  Frames(60);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), 20) << "emission waits at the cap";
  effect->Stop();
  EXPECT_EQ(effect->particleCount(), 20) << "stopping lets live particles finish";

  // Deactivating drops the particles that Stop() left alive.
  effect->gameObject()->SetActive(false);
  EXPECT_EQ(effect->particleCount(), 0);
  effect->gameObject()->SetActive(true);
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(ParticleEffectTest, ParticlesDrawAfterTheWorldThroughTheMainCamera) {
  ASSERT_TRUE(Graphics::InitHeadless(100, 100));
  GameObject* camObj = SceneManager::CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  // The same x and y as the effect, so the particle lands on the centre pixel.
  camObj->transform()->SetLocalPosition({2, -3, -10});
  camObj->AddComponent<Camera>()->SetOrthographicSize(0.5f);  // 100 pixels a unit
  effect->Stop(true);
  effect->spread = 0;
  effect->speed = 0;
  effect->startSize = effect->endSize = 0.2f;
  effect->startColor = effect->endColor = {1, 0, 0, 1};
  effect->Emit(1);

  RenderSystem::DrawFrame();
  const Color centre = Graphics::ReadPixel(50, 50);
  EXPECT_GT(centre.r, 0.9f);
  EXPECT_LT(centre.g, 0.1f);
  EXPECT_LT(Graphics::ReadPixel(5, 5).r, 0.5f) << "20 pixels wide, centred";
  Graphics::Shutdown();
}

}  // namespace
