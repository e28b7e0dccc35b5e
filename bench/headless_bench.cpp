// Start-up and headless play speed. The budgets: the first frame of a scene within 300 ms of
// start, and headless play at 500 times real time or more without drawing.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/app/DemoScene.h"
#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

using namespace fv;

namespace {

// A scene name given on the command line of the benchmark (FLINTVALE_BENCH_SCENE) is measured
// instead of the built-in one once the game registers its own.
std::string SceneUnderTest() {
  if (const char* s = std::getenv("FLINTVALE_BENCH_SCENE"); s && *s) return s;
  return SceneManager::IsRegistered("Main") ? "Main" : "Demo";
}

AppOptions HeadlessOptions(const std::string& folder) {
  AppOptions o;
  o.headless = true;
  o.dataDir = folder;
  o.scene = SceneUnderTest();
  o.clock = "2026-12-22T09:00:00";
  return o;
}

std::string BenchFolder() {
  const auto dir = std::filesystem::temp_directory_path() / "flintvale-bench";
  std::filesystem::remove_all(dir);
  return dir.string();
}

void BM_StartToFirstFrame(benchmark::State& state) {
  RegisterDemoScene();
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::string folder = BenchFolder();
  for (auto _ : state) {
    GameSession session(HeadlessOptions(folder));
    std::string error;
    if (!session.Boot(&error) || !session.LoadScene(session.startScene(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    HeadlessDriver::Step();
    state.PauseTiming();
    session.Shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrames(benchmark::State& state) {
  RegisterDemoScene();
  Log::SetConsoleLevel(LogLevel::Warning);
  GameSession session(HeadlessOptions(BenchFolder()));
  std::string error;
  if (!session.Boot(&error) || !session.LoadScene(session.startScene(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) HeadlessDriver::Step();
  state.SetItemsProcessed(state.iterations());
  // Game seconds played per real second: each frame is 1/60 s of play.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * HeadlessDriver::kFrameSeconds,
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
