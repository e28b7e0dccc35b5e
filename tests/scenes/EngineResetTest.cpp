// What one test leaves in the engine must not reach the next: the fixture's reset between two
// tests is the same one a restart of the game runs.

#include <gtest/gtest.h>

#include "foundation/EventManager.h"
#include "harvest/FishingGame.h"
#include "harvest/HarvestManager.h"
#include "husbandry/HusbandryManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Scheduler.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"
#include "support/GameFixture.h"

namespace flint::testing {
namespace {

class EngineResetTest : public GameFixture {};

// Declared in the unnamed namespace, so no game code can listen for it: an entry for this type on
// the bus can come from these tests alone.
struct Ping {};
// The reset test needs only its registration; the scene-load test also reads the count, to see
// that an event still arrives.
struct PingListener : Tool::IEventListener<Ping> {
  void OnEvent(const Ping&) override { ++heard; }
  int heard = 0;
};

TEST_F(EngineResetTest, NothingATestLeavesReachesTheNextFixture) {
  // Points into the loaded scene, so it is used only before the reset; the checks after it ask the
  // engine's own lists and counters.
  fv::GameObject* box = nullptr;
  Load([&](fv::Scene& s) {
    s.CreateObject("Main Camera")->AddComponent<fv::Camera>();
    box = s.CreateObject("Box");
    box->AddComponent<fv::SpriteRenderer>();
    box->AddComponent<fv::BoxCollider2D>();
    box->AddComponent<fv::Animator>();
  });
  fv::SceneManager::DontDestroyOnLoad(fv::SceneManager::CreateObject("Kept"));
  // This call and the tween wait 60 s, far beyond the single frame run below, so both are still
  // pending when the reset comes.
  box->GetComponent<fv::SpriteRenderer>()->Invoke("later", 60, [] {});
  fv::Tween::DelayedCall(60, [] {});
  int probeCalls = 0;
  fv::Engine::SetHook(fv::FramePhase::Input, "probe", [&] { ++probeCalls; });
  fv::Time::SetTimeScale(0.5f);
  fv::Application::SetPaused(true);
  fv::Input::QueuePress({10, 10});
  fv::Audio::PlayClipAtPoint(fv::AudioClip::Load("Audio/Active"), {0, 0, 0});
  PingListener listener;
  Tool::EventManager::AddListener<Ping>(&listener);
  GameManager::isCompletedGuide = true;
  // The module-wide numbers a yard, a pen and a fishing game leave behind.
  FishingGame::isStart = true;
  HarvestManager::maxStorage = 50;
  HusbandryManager::maxSpace = 4;
  Frame();
  // These three show that the setup took hold; without them the zero and empty checks after the
  // reset could pass on an engine that was never dirtied.
  ASSERT_EQ(probeCalls, 1);
  ASSERT_GT(fv::Physics2D::bodyCount(), 0);
  ASSERT_FALSE(fv::Audio::History().empty());

  // Run by hand in the middle of the test, so both sides of the reset can be compared here. The
  // framework's own SetUp before and TearDown after still pair up with these two calls.
  TearDown();
  SetUp();

  EXPECT_EQ(fv::SceneManager::Find("Kept"), nullptr) << "kept objects live for one game only";
  EXPECT_EQ(fv::Scheduler::PendingCount(), 0u);
  EXPECT_EQ(fv::TweenService::ActiveCount(), 0);
  EXPECT_TRUE(fv::Camera::all().empty());
  EXPECT_TRUE(fv::SpriteRenderer::all().empty());
  EXPECT_TRUE(fv::Animator::all().empty());
  EXPECT_EQ(fv::Physics2D::bodyCount(), 0);
  EXPECT_FLOAT_EQ(fv::Time::timeScale(), 1);
  EXPECT_EQ(fv::Time::frameCount(), 0);
  EXPECT_FALSE(fv::Application::isPaused());
  EXPECT_TRUE(fv::Audio::History().empty());
  EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping))) << "the bus lives for one game";
  EXPECT_FALSE(GameManager::isCompletedGuide);
  EXPECT_FALSE(FishingGame::isStart);
  EXPECT_EQ(HarvestManager::maxStorage, 0);
  EXPECT_EQ(HusbandryManager::maxSpace, 0) << "a new pen is full until its hut says otherwise";
  // Comes after the frameCount check, which expects that no frame has run yet. A surviving hook
  // would raise probeCalls from 1 to 2 here.
  Frame();
  EXPECT_EQ(probeCalls, 1) << "a frame pass of the last test still ran";
  EXPECT_FALSE(fv::Input::GetMouseButtonDown(0)) << "a queued press of the last test arrived";
}

// A scene load is not a restart: what lives for the whole run stays, what the old scene made goes.
TEST_F(EngineResetTest, ASceneLoadKeepsWhatLivesForTheWholeRun) {
  fv::Component* sceneOwned = nullptr;
  Load([&](fv::Scene& s) { sceneOwned = s.CreateObject("Hut")->AddComponent<fv::Camera>(); });
  fv::GameObject* kept = fv::SceneManager::CreateObject("Kept");
  fv::SceneManager::DontDestroyOnLoad(kept);
  int keptRan = 0, goneRan = 0;
  // Both calls are due after 1 s, and the 1.5 s run starts only after the second load. So keptRan
  // at 1 means the timer crossed the load with its owner, and goneRan at 0 means the other went
  // with the old scene.
  kept->AddComponent<fv::Camera>()->Invoke("kept", 1, [&] { ++keptRan; });
  sceneOwned->Invoke("gone", 1, [&] { ++goneRan; });
  PingListener listener;
  Tool::EventManager::AddListener<Ping>(&listener);

  Load([](fv::Scene& s) { s.CreateObject("Field"); });
  Run(1.5);

  EXPECT_NE(fv::SceneManager::Find("Kept"), nullptr);
  EXPECT_EQ(fv::SceneManager::Find("Hut"), nullptr);
  // Two cameras existed before the load, on Hut and on Kept; Field brings none, so only the kept
  // one is left.
  EXPECT_EQ(fv::Camera::all().size(), 1u);
  EXPECT_EQ(keptRan, 1);
  EXPECT_EQ(goneRan, 0);
  Tool::EventManager::TriggerEvent(Ping{});
  EXPECT_EQ(listener.heard, 1);
  // The listener is a local and the bus outlives a scene load, so it is taken off before it goes
  // out of scope.
  Tool::EventManager::RemoveListener<Ping>(&listener);
}

}  // namespace
}  // namespace flint::testing
