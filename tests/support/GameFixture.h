#pragma once
// A fresh engine, store and clock for each game test, and a way to build a small scene.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/BackManager.h"
#include "foundation/PoolManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/Random.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameContent.h"
#include "scenes/MainSceneParts.h"

namespace flint::testing {

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameScenes();
    fv::Engine::Reset();
    fv::TweenService::Install();
    fv::Store::Use(std::make_unique<fv::MemoryStore>());
    fv::Clock::SetNow(*fv::DateTime::ParseIso("2026-12-22T09:00:00"));
    fv::Engine::SetClockHook([](double dt) { fv::Clock::Advance(dt); });
    fv::Random::Seed(7);
    fv::RectTransform::SetRightToLeft(false);
    std::vector<std::string> errors;
    ASSERT_TRUE(EconomyContent::Load(errors)) << (errors.empty() ? "" : errors.front());
    fv::Log::StartCapture();
  }
  void TearDown() override {
    fv::Log::StopCapture();
    fv::Engine::Reset();
    fv::Clock::UseSystemClock();
  }
  // Builds and loads a scene from `build`; Awake runs for everything once it returns.
  void Load(std::function<void(fv::Scene&)> build) {
    fv::SceneManager::Register("Test", std::move(build));
    fv::SceneManager::LoadScene("Test");
  }
  static void Run(double seconds) { fv::Engine::Run(seconds); }
  // Every content file the game reads, for tests that build the whole "Main" scene.
  static void LoadAllContent() {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
  }

  // What the fly-to animation needs: a main camera, a canvas with a bag, the audio service, the
  // item catalogue, a pool of flying wheat icons and the game manager.
  struct EconomyCore {
    GameManager* gm = nullptr;
    const fv::Template* icon = nullptr;
  };
  static EconomyCore BuildEconomyCore(fv::Scene& s, int iconPoolSize) {
    fv::GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<fv::Camera>();
    fv::GameObject* canvas = s.CreateObject<fv::RectTransform>("Canvas");
    canvas->AddComponent<fv::Canvas>();
    fv::GameObject* m = s.CreateObject("Managers");
    m->AddComponent<ItemManager>();
    s.CreateObject("Audio")->AddComponent<BackManager>();
    PoolManager* pools = m->AddComponent<PoolManager>();
    pools->UIPool = canvas->transform();
    EconomyCore core;
    core.icon = FlyingIcon("icons/crop_wheat.svg");
    pools->UIItemPools.emplace_back(core.icon, iconPoolSize);
    core.gm = m->AddComponent<GameManager>();
    core.gm->canvasRect = static_cast<fv::RectTransform*>(canvas->transform());
    core.gm->bag = s.CreateObject<fv::RectTransform>("Bag", canvas->transform())->transform();
    return core;
  }
  // The audio service as Main lays it out: the main tune on "Audio" and one looping tune per
  // area under it. Gives the service; `main` receives the main tune's source.
  static BackManager* BuildAudioService(fv::Scene& s, int areas, fv::AudioSource** main) {
    fv::GameObject* go = s.CreateObject("Audio");
    *main = go->AddComponent<fv::AudioSource>();
    (*main)->SetClip(fv::AudioClip::Load("Audio/MusicMain"));
    (*main)->SetLoop(true);
    auto* audio = go->AddComponent<BackManager>();
    for (int i = 0; i < areas; ++i) {
      auto* src = s.CreateObject("Area" + std::to_string(i), go->transform())
                      ->AddComponent<fv::AudioSource>();
      src->SetClip(fv::AudioClip::Load("Audio/Music" + std::to_string(i)));
      src->SetLoop(true);
      audio->audioList.push_back(src);
    }
    return audio;
  }
  static void Frame() { fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds); }
  // The game's main scene as a returning player finds it: every content file read, the
  // tutorial done, one frame run.
  static void LoadMainScene() {
    LoadAllContent();
    fv::Store::SetInt("Guide", 1);
    RegisterMainScene();
    fv::SceneManager::LoadScene("Main");
    Frame();
  }
};

}  // namespace flint::testing
