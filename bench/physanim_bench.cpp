// A frame of the physics and animation passes with a scene the size of the village: 60 world
// colliders (a third of them moving, like fish and runners, with a trigger that sweeps them),
// 40 animators flipping sprite frames and a transform curve with an event per loop, and two
// particle effects. These passes are a part of the Main update, whose budget is 0.1 ms a
// frame (design.md): frame_seconds <= 0.0001, or the program exits 1.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "BenchGates.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

constexpr int kColliders = 60;
constexpr int kAnimators = 40;

// Swims back and forth so its collider moves every frame.
class Swim : public fv::Component {
 public:
  explicit Swim(float phase) : phase_(phase) {}
  void Update() override {
    phase_ += fv::Time::deltaTime();
    fv::Vector3 p = transform()->localPosition();
    p.x = std::sin(phase_) * 8;
    transform()->SetLocalPosition(p);
  }
  void OnTriggerEnter2D(fv::Collider2D*) override { ++hits_; }

 private:
  float phase_;
  int hits_ = 0;
};

void BuildScene() {
  fv::SceneManager::Reset();
  fv::Time::Reset();
  static auto controller = fv::AnimatorController::Parse(nlohmann::json::parse(R"({
      "parameters": {"isDeath": false}, "default": "Swim",
      "states": {"Swim": {"frames": ["fish/a.svg", "fish/b.svg", "fish/c.svg", "fish/d.svg"], "frameRate": 8,
                          "curves": [{"property": "rotation", "keys": [[0, -5], [0.25, 5], [0.5, -5]]}],
                          "events": [{"time": 0.1, "call": "Splash"}]},
                 "Death": {"loop": false, "length": 0.5}},
      "transitions": [{"from": "any", "to": "Death", "when": ["isDeath"]}]})"),
                                                         "bench", nullptr);
  fv::SceneManager::Register("Bench", [](fv::Scene& s) {
    fv::BuildBatch batch(s);
    for (int i = 0; i < kColliders; ++i) {
      fv::GameObject* go = s.CreateObject("Collider" + std::to_string(i));
      go->transform()->SetLocalPosition(
          {static_cast<float>(i % 10) * 2, static_cast<float>(i / 10) * 2});
      if (i % 3 == 0) {
        go->AddComponent<fv::CircleCollider2D>()->isTrigger = (i == 0);
        go->AddComponent<Swim>(static_cast<float>(i));
      } else {
        go->AddComponent<fv::BoxCollider2D>();
      }
    }
    for (int i = 0; i < kAnimators; ++i) {
      fv::GameObject* go = s.CreateObject("Animated" + std::to_string(i));
      go->AddComponent<fv::SpriteRenderer>();
      auto* a = go->AddComponent<fv::Animator>(controller);
      fv::AnimationEvents::Register(a, "Splash", [] {});
    }
    for (int i = 0; i < 2; ++i) {
      auto* p = s.CreateObject("Particles" + std::to_string(i))->AddComponent<fv::ParticleEffect>();
      p->rate = 20;
      p->lifetime = 2;
    }
  });
  fv::SceneManager::LoadScene("Bench");
}

void BM_PhysicsAndAnimationFrame(benchmark::State& state) {
  BuildScene();
  for (int i = 0; i < 120; ++i) fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  for (auto _ : state) fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  state.counters["frame_seconds"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fv::SceneManager::Reset();
}
BENCHMARK(BM_PhysicsAndAnimationFrame)->Unit(benchmark::kMicrosecond);

void BM_OverlapPoint(benchmark::State& state) {
  BuildScene();
  fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  float x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fv::Physics2D::OverlapPoint({x, 1}));
    x = x > 18 ? 0 : x + 0.37f;
  }
  fv::SceneManager::Reset();
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"frame_seconds", 1e-4}});
}
