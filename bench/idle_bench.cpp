// What an idle village costs the device: the main thread's CPU time of ten seconds of Main with
// the farm growing, the workers idling and nobody touching it, drawn as a window draws, with
// unchanged frames left out against drawing every frame, in the same process and interleaved so
// machine load hits both alike. Budgets: at most 0.25x at 540x960 and 1080x1920, at most 0.15x
// with the battery saver on, and a frame where everything moves no dearer for the skipping
// (at most 1.05x).

#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <string>

#include "MainBenchSession.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "ui/UIMrg.h"

namespace {

using bench::MainSession;

// Ten seconds of play at the game's 60 frames a second.
constexpr int kSpanFrames = 10 * 60;
// Budgets, as ratios of CPU time to drawing every frame.
constexpr double kIdleBudget = 0.25;
constexpr double kSaverBudget = 0.15;
// Two equal costs read a few hundredths apart on a shared machine: a run just over this one
// wants repeating before anything else.
constexpr double kBusyBudget = 1.05;
// Long enough without input for the battery saver to start.
constexpr double kSaverSettleSeconds = fv::RenderSystem::kSaverIdleSeconds + 1.0;

// Both plots sown through the game's own panels, so the farm grows while the village idles.
constexpr const char* kSowTheFarm = R"(tap FarmHouse
wait 0.6
tap BuildingPanel/Window/Detail/UpgradeButton
wait 0.2
tap BuildingPanel/Window/CloseButton
wait 0.6
tap Ground0
wait 0.6
tap SelectSeedPanel/Window/WheatSeed
wait 0.6
tap Ground1
wait 0.6
tap SelectSeedPanel/Window/WheatSeed
wait 1
)";

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// How the Draw hook is set for one span of frames.
struct DrawMode {
  bool skipUnchanged;
  bool batterySaver;
};

struct Span {
  double cpuSeconds = 0;
  long presented = 0;
};

// Plays `kSpanFrames` frames drawn as a window draws them; `perFrame` (if any) acts before each.
Span Play(DrawMode mode, const std::function<void(int)>& perFrame) {
  fv::RenderSystem::SetSkipUnchanged(mode.skipUnchanged);
  fv::RenderSystem::SetBatterySaver(mode.batterySaver);
  fv::Redraw::Mark();  // each span starts from a frame to draw, whatever the last one left
  const long presentedBefore = fv::RenderSystem::presentedFrames();
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kSpanFrames; ++i) {
    if (perFrame) perFrame(i);
    fv::HeadlessDriver::Step();
  }
  return {ThreadCpuSeconds() - start, fv::RenderSystem::presentedFrames() - presentedBefore};
}

// Main with both plots growing, drawing every frame from here on as a window does.
void SowAndDraw(fv::GameSession& session, benchmark::State& state) {
  fv::Scenario script;
  std::string error;
  if (!fv::Scenario::Parse(kSowTheFarm, script, &error) ||
      fv::ScenarioRunner(session).Run(script, &error) != 0) {
    state.SkipWithError(("sowing the farm: " + error).c_str());
    return;
  }
  // Out of strength the planter stands idle at the farm, as a village left alone ends up.
  fv::Store::SetInt("Planter", 0);
  if (!session.Restart(0, &error)) {
    state.SkipWithError(("restarting idle: " + error).c_str());
    return;
  }
  fv::HeadlessDriver::Run(bench::kWarmUpSeconds);
  fv::RenderSystem::SetDrawEnabled(true);
}

// One measurement: spans of `measured` against spans of drawing every frame, alternating which
// goes first, reported as the ratio of their CPU time under `counter`.
void Compare(benchmark::State& state, DrawMode measured, const char* counter, double budget,
             const std::function<void(int)>& perFrame = nullptr) {
  const DrawMode always{false, false};
  Span mine, every;
  bool mineFirst = true;
  for (auto _ : state) {
    const Span a = Play(mineFirst ? measured : always, perFrame);
    const Span b = Play(mineFirst ? always : measured, perFrame);
    const Span& m = mineFirst ? a : b;
    const Span& e = mineFirst ? b : a;
    mine.cpuSeconds += m.cpuSeconds;
    mine.presented += m.presented;
    every.cpuSeconds += e.cpuSeconds;
    every.presented += e.presented;
    mineFirst = !mineFirst;
  }
  const double spans = static_cast<double>(state.iterations());
  state.counters[counter] = mine.cpuSeconds / every.cpuSeconds;
  state.counters["cpu_ms_per_10s"] = mine.cpuSeconds * 1000 / spans;
  state.counters["always_cpu_ms_per_10s"] = every.cpuSeconds * 1000 / spans;
  state.counters["drawn_per_10s"] = static_cast<double>(mine.presented) / spans;
  // Over budget most often means a change nobody sees marks every frame: an animation out of
  // view, a bar moving by less than a pixel. drawn_per_10s tells how many frames it cost.
  if (state.counters[counter] > budget)
    state.SkipWithError((std::string(counter) + " is over its budget").c_str());
}

// (a) An idle village, frames skipped when unchanged, against drawing every frame.
void BM_IdleVillage(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  MainSession main(state, nullptr, width, height);
  if (!main.ok()) return;
  SowAndDraw(main.session(), state);
  Compare(state, {true, false}, width >= 1080 ? "IdleRatio1080" : "IdleRatio540", kIdleBudget);
}
BENCHMARK(BM_IdleVillage)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// (b) The same with the battery saver on, once it has had its ten seconds without input.
void BM_IdleVillageSaver(benchmark::State& state) {
  MainSession main(state, nullptr, 1080, 1920);
  if (!main.ok()) return;
  SowAndDraw(main.session(), state);
  fv::RenderSystem::SetBatterySaver(true);
  fv::HeadlessDriver::Run(kSaverSettleSeconds);
  Compare(state, {true, true}, "SaverRatio1080", kSaverBudget);
}
BENCHMARK(BM_IdleVillageSaver)->Iterations(2)->Unit(benchmark::kMillisecond);

// (c) A busy village: the camera pans every frame, a panel opens and closes and resources fly
// to their counters, so every frame is drawn either way and the skipping must cost nothing.
void BM_BusyVillage(benchmark::State& state) {
  MainSession main(state);
  if (!main.ok()) return;
  SowAndDraw(main.session(), state);
  fv::Camera* camera = fv::Camera::main();
  flint::UIMrg* mrg = flint::UIMrg::Instance();
  flint::GameManager* game = flint::GameManager::Instance();
  if (!camera || !mrg || !mrg->BuildingPanel() || !game) {
    state.SkipWithError("Main lacks its camera, panels or game manager");
    return;
  }
  const fv::Vector3 home = camera->transform()->position();
  fv::GameObject* houseObject = fv::SceneManager::Find("FarmHouse");
  flint::Building* building = houseObject ? houseObject->GetComponent<flint::Building>() : nullptr;
  if (!building) {
    state.SkipWithError("Main has no FarmHouse building");
    return;
  }
  fv::Transform* house = houseObject->transform();
  auto busy = [&](int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    camera->transform()->SetPosition(home + fv::Vector3{0.4f * std::sin(t * 2.0f), 0, 0});
    if (frame % 120 == 0) mrg->BuildingPanel()->Active(building);
    if (frame % 120 == 60) mrg->BuildingPanel()->UnActive();
    if (frame % 90 == 0) game->ResourcesAni(house, flint::ResourcesType::Wood, 5);
  };
  Compare(state, {true, false}, "BusyRatio", kBusyBudget, busy);
}
BENCHMARK(BM_BusyVillage)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless: no display, and SDL must not reach for OpenGL.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
