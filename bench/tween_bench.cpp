// Headless play speed with a busy scene: 500 objects, each with a behaviour doing a little work
// every frame and an endlessly looping tween on its transform. The budget is design.md's for
// headless play: x_real_time >= 1000, i.e. at least 60000 frames of 1/60 s per second of wall
// time. The program exits 1 when it is not met.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGates.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenService.h"

namespace {

constexpr int kObjects = 500;

// Stands in for a game behaviour: reads the clock and nudges its object a little.
class Wobble : public fv::Component {
 public:
  void Update() override {
    phase_ += fv::Time::deltaTime();
    if (phase_ > 1) phase_ -= 1;
    transform()->SetLocalRotation(phase_ * 10);
  }

 private:
  float phase_ = 0;
};

void BuildScene(fv::Ease ease) {
  fv::SceneManager::Reset();
  fv::Time::Reset();
  fv::TweenService::Reset();
  fv::SceneManager::Register("Bench", [](fv::Scene& s) {
    fv::BuildBatch batch(s);
    for (int i = 0; i < kObjects; ++i) {
      fv::GameObject* go = s.CreateObject("Object" + std::to_string(i));
      go->AddComponent<Wobble>();
      go->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
    }
  });
  fv::SceneManager::LoadScene("Bench");
  for (fv::GameObject* go : fv::SceneManager::ActiveScene()->objects())
    fv::Tween::LocalMoveY(go->transform(), 3.f, 0.5f + 0.001f * (go->name().size() % 7))
        .SetLoops(-1, fv::LoopType::Yoyo)
        .SetEase(ease);
  fv::TweenService::Install();
}

// Argument 0 runs the default ease, 1 a sine ease (the dearest of the common curves).
fv::Ease EaseOf(const benchmark::State& state) {
  return state.range(0) == 0 ? fv::Ease() : fv::Ease(fv::Ease::InOutSine);
}

void BM_HeadlessFramesWithTweens(benchmark::State& state) {
  BuildScene(EaseOf(state));
  for (auto _ : state) fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * fv::Engine::kHeadlessFrameSeconds,
      benchmark::Counter::kIsRate);
  state.counters["tweens"] = fv::TweenService::ActiveCount();
  fv::TweenService::Reset();
  fv::SceneManager::Reset();
}
BENCHMARK(BM_HeadlessFramesWithTweens)->Arg(0)->Arg(1)->MinTime(1.0);

// The tween pass alone, to tell it apart from the object passes.
void BM_TweenPassOnly(benchmark::State& state) {
  BuildScene(EaseOf(state));
  for (auto _ : state) fv::TweenService::Update(1.f / 60, 1.f / 60);
  state.SetItemsProcessed(state.iterations() * kObjects);
  fv::TweenService::Reset();
  fv::SceneManager::Reset();
}
BENCHMARK(BM_TweenPassOnly)->Arg(0)->Arg(1)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"x_real_time", 1000, true}});
}
