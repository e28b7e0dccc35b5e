// What a village left alone costs the device, in each of its five areas, at 540x960 and
// 1080x1920: the main thread's CPU time over ten seconds of frames drawn as a window draws
// them, against the same village with every frame drawn in full (what a busy village costs),
// interleaved in one process so machine load hits both alike. The village is a new game whose
// story and tutorial the simulator's bot has played by tapping the screen (see FreshVillage.h);
// nothing in the store is set, so the workers work, the tutorial's plot grows, the altar waits,
// the animal lives in the pen and the storages fill.
//
// Budgets (design.md), in every area at both sizes:
//   idle_ratio  <= 0.25   frames left out when unchanged, only the changed part drawn
//   saver_ratio <= 0.15   the same with the battery saver on, after its 10 s without input
//   busy_ratio  <= 1.05   a busy village (the camera moving, a panel opening, resources flying)
//                         costs no more than drawing every frame in full did before
// The program exits 1 when one is over. drawn_per_10s tells how many frames a figure cost;
// an area over budget most often has something that changes every frame (an animation out of
// view, a bar moving by less than a pixel). Run it alone: a shared machine reads two equal
// costs a few hundredths apart, so repeat a busy_ratio just over before anything else.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "BenchGates.h"
#include "FreshVillage.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/UIBuildingPanel.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "ui/UIMrg.h"

namespace {

// Ten seconds of play at the game's 60 frames a second.
constexpr int kSpanFrames = 10 * 60;
constexpr double kIdleBudget = 0.25;
constexpr double kSaverBudget = 0.15;
constexpr double kBusyBudget = 1.05;
// Long enough without input for the battery saver to start.
constexpr double kSaverSettleSeconds = fv::RenderSystem::kSaverIdleSeconds + 1.0;
constexpr int kFarm = 2;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// How the Draw hook draws one span of frames.
enum class Mode { Idle, Saver, Always };

struct Span {
  double cpuSeconds = 0;
  long presented = 0;
};

// Plays `kSpanFrames` frames drawn as a window draws them; `perFrame` (if any) acts before each.
Span Play(Mode mode, const std::function<void(int)>& perFrame) {
  fv::RenderSystem::SetSkipUnchanged(mode != Mode::Always);
  fv::RenderSystem::SetBatterySaver(mode == Mode::Saver);
  const long presentedBefore = fv::RenderSystem::presentedFrames();
  const double start = ThreadCpuSeconds();
  for (int i = 0; i < kSpanFrames; ++i) {
    if (perFrame) perFrame(i);
    fv::HeadlessDriver::Step();
  }
  return {ThreadCpuSeconds() - start, fv::RenderSystem::presentedFrames() - presentedBefore};
}

// One village at a time: the engine holds one game. Kept while the benchmarks of one size run,
// and closed before the program ends.
std::unique_ptr<bench::FreshVillage> village;

bench::FreshVillage* VillageAt(benchmark::State& state, int width, int height) {
  static int w = 0, h = 0;
  if (!village || w != width || h != height) {
    village.reset();
    village =
        std::make_unique<bench::FreshVillage>(bench::OwnFolder("village"), width, height, true);
    w = width;
    h = height;
  }
  if (!village->ok()) {
    state.SkipWithError(village->error().c_str());
    return nullptr;
  }
  return village.get();
}

// Area `index`, reached from the bar, then drawn as a window draws and left alone long enough
// for the battery saver to be allowed.
bench::FreshVillage* LeftAlone(benchmark::State& state, int index) {
  bench::FreshVillage* village =
      VillageAt(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!village) return nullptr;
  if (!village->GoTo(index)) {
    state.SkipWithError(village->error().c_str());
    return nullptr;
  }
  fv::RenderSystem::SetDrawEnabled(true);
  fv::RenderSystem::SetSkipUnchanged(true);
  fv::Redraw::Mark();
  fv::HeadlessDriver::Run(kSaverSettleSeconds);
  // FLINTVALE_BENCH_SHOTS=DIR keeps a picture of each area as it is measured.
  if (const char* shots = std::getenv("FLINTVALE_BENCH_SHOTS"); shots && *shots) {
    std::string why;
    village->session().Screenshot(std::string(shots) + "/" + bench::kAreas[index].name + "-" +
                                      std::to_string(state.range(0)) + ".png",
                                  &why);
  }
  return village;
}

void BM_IdleArea(benchmark::State& state) {
  const int area = static_cast<int>(state.range(2));
  if (!LeftAlone(state, area)) return;
  Span spans[3];
  int first = 0;
  for (auto _ : state) {
    // Each iteration plays the three kinds in a different order.
    for (int k = 0; k < 3; ++k) {
      const int m = (first + k) % 3;
      const Span s = Play(static_cast<Mode>(m), nullptr);
      spans[m].cpuSeconds += s.cpuSeconds;
      spans[m].presented += s.presented;
    }
    first = (first + 1) % 3;
  }
  const double n = static_cast<double>(state.iterations());
  const Span& idle = spans[static_cast<int>(Mode::Idle)];
  const Span& saver = spans[static_cast<int>(Mode::Saver)];
  const Span& always = spans[static_cast<int>(Mode::Always)];
  state.SetLabel(bench::kAreas[area].name);
  state.counters["idle_ratio"] = idle.cpuSeconds / always.cpuSeconds;
  state.counters["saver_ratio"] = saver.cpuSeconds / always.cpuSeconds;
  state.counters["idle_ms_per_10s"] = idle.cpuSeconds * 1000 / n;
  state.counters["saver_ms_per_10s"] = saver.cpuSeconds * 1000 / n;
  state.counters["busy_ms_per_10s"] = always.cpuSeconds * 1000 / n;
  state.counters["idle_drawn_per_10s"] = static_cast<double>(idle.presented) / n;
  state.counters["saver_drawn_per_10s"] = static_cast<double>(saver.presented) / n;
}
BENCHMARK(BM_IdleArea)
    ->ArgNames({"w", "h", "area"})
    ->ArgsProduct({{540}, {960}, {0, 1, 2, 3, 4}})
    ->ArgsProduct({{1080}, {1920}, {0, 1, 2, 3, 4}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// A busy farm: the camera pans every frame, a panel opens and closes and resources fly to their
// counters, so every frame changes nearly everywhere; drawn as a window draws, against every
// frame drawn in full as before frames were kept.
void BM_BusyVillage(benchmark::State& state) {
  if (!LeftAlone(state, kFarm)) return;
  fv::Camera* camera = fv::Camera::main();
  flint::UIMrg* mrg = flint::UIMrg::Instance();
  flint::GameManager* game = flint::GameManager::Instance();
  fv::GameObject* houseObject = fv::SceneManager::Find("FarmHouse");
  flint::Building* building = houseObject ? houseObject->GetComponent<flint::Building>() : nullptr;
  if (!camera || !mrg || !mrg->BuildingPanel() || !game || !building) {
    state.SkipWithError("Main lacks its camera, the building panel, the game manager or FarmHouse");
    return;
  }
  const fv::Vector3 home = camera->transform()->position();
  fv::Transform* house = houseObject->transform();
  auto busy = [&](int frame) {
    const float t = static_cast<float>(frame) / 60.0f;
    camera->transform()->SetPosition(home + fv::Vector3{0.4f * std::sin(t * 2.0f), 0, 0});
    if (frame % 120 == 0) mrg->BuildingPanel()->Active(building);
    if (frame % 120 == 60) mrg->BuildingPanel()->UnActive();
    if (frame % 90 == 0) game->ResourcesAni(house, flint::ResourcesType::Wood, 5);
  };
  Span kept, always;
  bool keptFirst = true;
  for (auto _ : state) {
    const Span a = Play(keptFirst ? Mode::Idle : Mode::Always, busy);
    const Span b = Play(keptFirst ? Mode::Always : Mode::Idle, busy);
    const Span& k = keptFirst ? a : b;
    const Span& e = keptFirst ? b : a;
    kept.cpuSeconds += k.cpuSeconds;
    kept.presented += k.presented;
    always.cpuSeconds += e.cpuSeconds;
    keptFirst = !keptFirst;
  }
  camera->transform()->SetPosition(home);
  const double n = static_cast<double>(state.iterations());
  state.counters["busy_ratio"] = kept.cpuSeconds / always.cpuSeconds;
  state.counters["kept_ms_per_10s"] = kept.cpuSeconds * 1000 / n;
  state.counters["always_ms_per_10s"] = always.cpuSeconds * 1000 / n;
  state.counters["drawn_per_10s"] = static_cast<double>(kept.presented) / n;
}
BENCHMARK(BM_BusyVillage)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless: no display, and SDL must not reach for OpenGL.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int code = bench::RunGated(
      argc, argv,
      {{"idle_ratio", kIdleBudget}, {"saver_ratio", kSaverBudget}, {"busy_ratio", kBusyBudget}});
  village.reset();
  return code;
}
