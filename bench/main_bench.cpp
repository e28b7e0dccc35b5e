// The Main scene against its budgets (design.md): an update of at most 0.1 ms a frame with
// every module running (frame_seconds), headless play of the village at 1000 times real time
// or more (x_realtime), the first frame within 150 ms of start inside the process (start_ms;
// headless_bench times the whole process), and no allocation in a frame where nothing changed
// (allocs_in_unchanged_frames, allocs_per_draw). The program exits 1 when one is missed.
// Drawing and recording a frame are measured for information. Everything goes through the
// same start-up the game binary uses, so the figures follow the scene as modules are added.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MainBenchSession.h"
#include "harvest/HarvestManager.h"
#include "harvest/UIFishPanel.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/UICaughtPanel.h"
#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "scenes/GameContent.h"
#include "ui/UIMrg.h"

namespace {

using bench::BenchFolder;
using bench::kWarmUpSeconds;
using bench::MainOptions;
using bench::MainSession;

// Frames watched for allocations: two full minutes, so the 60-second cycle runs inside it.
constexpr int kAllocationWatchFrames = 2 * 60 * 60;
// Played before watching: one whole 60-second cycle, so what is made once, the first time it is
// needed (a picture of an animation, a manager found on its first call), is made.
constexpr double kSteadySeconds = 60.0;

// The fishing game running, as a benchmark's argument 1 asks: entered from the sign, started,
// and played until the water holds all the fish it may.
void PlayFishing() {
  if (flint::HarvestManager* harvest = flint::HarvestManager::Instance())
    harvest->StartFishingGame();
  fv::HeadlessDriver::Run(2.0);
  flint::UIMrg* mrg = flint::UIMrg::Instance();
  if (mrg && mrg->FishPanel()) mrg->FishPanel()->Play();
  fv::HeadlessDriver::Run(kWarmUpSeconds + 5.0);
}

// A pen full at the top hut level's space, every animal counting down.
void FillPen() {
  constexpr int kTopPenSpace = 11;
  const char* const kinds[] = {"Boar", "Deer", "Rabbit", "Goat"};
  if (flint::HusbandryManager* hm = flint::HusbandryManager::Instance())
    for (int i = 0; i < kTopPenSpace; ++i) hm->SpawnAnimal(kinds[i % 4]);
  fv::HeadlessDriver::Run(1.0);
}

// That pen, and a hunt entered from the sign and started, runners crossing while the rope
// waits.
void FillPenAndHunt() {
  FillPen();
  if (flint::HusbandryManager* hm = flint::HusbandryManager::Instance()) hm->StartHuntingGame();
  fv::HeadlessDriver::Run(2.0);
  flint::UIMrg* mrg = flint::UIMrg::Instance();
  if (mrg && mrg->CaughtPanel()) mrg->CaughtPanel()->Play();
  fv::HeadlessDriver::Run(kWarmUpSeconds);
}

// What the update benchmark's argument sets going besides the village.
void (*const kPlays[])() = {nullptr, PlayFishing, FillPen, FillPenAndHunt};

// Load content, boot (store, text, headless graphics, audio), build Main and run its first
// frame: what a player waits for after the loading screen.
void BM_MainStartToFirstFrame(benchmark::State& state) {
  fv::Log::SetConsoleLevel(fv::LogLevel::Warning);
  flint::RegisterGameScenes();
  const std::string folder = BenchFolder();
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    std::vector<std::string> errors;
    if (!flint::LoadGameContent(errors)) {
      state.SkipWithError(errors.front().c_str());
      break;
    }
    fv::GameSession session(MainOptions(folder));
    std::string error;
    if (!session.Boot(&error) || !session.LoadScene("Main", &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    fv::HeadlessDriver::Step();
    spent += Clock::now() - start;
    state.PauseTiming();
    session.Shutdown();
    // Every start reads its pictures afresh, as a new process would.
    fv::Sprite::ClearCache();
    state.ResumeTiming();
  }
  state.counters["start_ms"] =
      std::chrono::duration<double, std::milli>(spent).count() /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_MainStartToFirstFrame)->Unit(benchmark::kMillisecond);

// One steady-state frame of Main without drawing; also the headless play speed.
void BM_MainUpdate(benchmark::State& state) {
  MainSession main(state, kPlays[state.range(0)]);
  if (!main.ok()) return;
  for (auto _ : state) fv::HeadlessDriver::Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["frame_seconds"] =
      benchmark::Counter(static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Game seconds played per real second: each frame is 1/60 s of play.
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * fv::HeadlessDriver::kFrameSeconds,
      benchmark::Counter::kIsRate);
}
// 0: the village alone, 1: fishing, 2: a full pen, 3: a full pen and a hunt.
BENCHMARK(BM_MainUpdate)->ArgName("play")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Drawing one Main frame at 540×960 with the software renderer, the scene unchanged.
void BM_MainDraw(benchmark::State& state) {
  MainSession main(state);
  if (!main.ok()) return;
  fv::HeadlessDriver::DrawNow();  // the first draw rasterizes the pictures
  const uint64_t rasterized = fv::Sprite::rasterizations();
  for (auto _ : state) fv::HeadlessDriver::DrawNow();
  state.SetItemsProcessed(state.iterations());
  // An unchanged frame should find every picture already made at its size.
  state.counters["rasterizations"] = static_cast<double>(fv::Sprite::rasterizations() - rasterized);
}
BENCHMARK(BM_MainDraw)->Unit(benchmark::kMicrosecond);

// What a changed frame costs before a pixel is drawn: the frame's calls recorded (cameras,
// renderers, layouts and the interface walked) and compared with the frame on screen.
void BM_MainRecord(benchmark::State& state) {
  MainSession main(state);
  if (!main.ok()) return;
  fv::HeadlessDriver::DrawNow();
  const fv::DrawList shown = fv::RenderSystem::RecordFrame();
  std::vector<SDL_Rect> regions;
  size_t calls = 0;
  for (auto _ : state) {
    const fv::DrawList& next = fv::RenderSystem::RecordFrame();
    benchmark::DoNotOptimize(shown.Changes(next, regions));
    calls = next.commands().size();
  }
  state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_MainRecord)->Unit(benchmark::kMicrosecond);

// Allocations per steady-state frame, over two minutes of play. The time is not the point
// here, so one pass is enough.
void BM_MainFrameAllocations(benchmark::State& state) {
  MainSession main(state, kPlays[state.range(0)]);
  if (!main.ok()) return;
  fv::HeadlessDriver::Run(kSteadySeconds);
  long allocations = 0;
  long framesWithAllocations = 0;
  long unchangedAllocations = 0;
  long unchangedFrames = 0;
  for (auto _ : state) {
    for (int i = 0; i < kAllocationWatchFrames; ++i) {
      const unsigned long changesBefore = fv::Redraw::changes();
      const unsigned long writesBefore = fv::Store::writes();
      long made = 0;
      {
        bench::AllocationCount count;
        fv::HeadlessDriver::Step();
        made = count.count();
      }
      if (made != 0) ++framesWithAllocations;
      allocations += made;
      // Nothing drawn changed and nothing was saved: a frame where nothing changed, which must
      // not allocate.
      if (fv::Redraw::changes() == changesBefore && fv::Store::writes() == writesBefore) {
        ++unchangedFrames;
        unchangedAllocations += made;
      }
    }
  }
  state.counters["allocs_in_unchanged_frames"] = static_cast<double>(unchangedAllocations);
  state.counters["unchanged_frames"] = static_cast<double>(unchangedFrames);
  const double frames = static_cast<double>(state.iterations()) * kAllocationWatchFrames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
  state.counters["frames_allocating"] = static_cast<double>(framesWithAllocations) / frames;
  state.counters["allocs_total"] = static_cast<double>(allocations);
}
BENCHMARK(BM_MainFrameAllocations)
    ->ArgName("fishing")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Allocations of one steady-state draw, for information next to the draw time.
void BM_MainDrawAllocations(benchmark::State& state) {
  MainSession main(state);
  if (!main.ok()) return;
  // Twice: a frame is recorded into one of two lists in turn, each made to size on its first.
  fv::HeadlessDriver::DrawNow();
  fv::HeadlessDriver::DrawNow();
  long allocations = 0;
  for (auto _ : state) {
    bench::AllocationCount count;
    fv::HeadlessDriver::DrawNow();
    allocations += count.count();
  }
  state.counters["allocs_per_draw"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MainDrawAllocations)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv,
                         {{"frame_seconds", 1e-4},
                          {"x_realtime", 1000, true, "BM_MainUpdate/play:0"},
                          {"start_ms", 150},
                          {"allocs_in_unchanged_frames", 0},
                          {"allocs_per_draw", 0}});
}
