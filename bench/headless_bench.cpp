// Start-up and headless play speed against design.md's budgets: the first frame of Main
// within 150 ms of start for the whole process, its start and its quit included
// (BM_WholeProcessStart, the game binary on a fresh data folder with SDL's dummy sound
// driver, as a machine without a sound card has; start_ms), the engine's own start inside
// one process (BM_StartToFirstFrame, its demo scene), and headless play at 1000 times real
// time or more without drawing (x_realtime). The program exits 1 when one is missed. Each run has
// data folders of its own.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGates.h"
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
  return bench::OwnFolder("headless");
}

void BM_StartToFirstFrame(benchmark::State& state) {
  RegisterDemoScene();
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::string folder = BenchFolder();
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (auto _ : state) {
    const auto start = Clock::now();
    GameSession session(HeadlessOptions(folder));
    std::string error;
    if (!session.Boot(&error) || !session.LoadScene(session.startScene(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    HeadlessDriver::Step();
    spent += Clock::now() - start;
    state.PauseTiming();
    session.Shutdown();
    state.ResumeTiming();
  }
  state.counters["start_ms"] =
      std::chrono::duration<double, std::milli>(spent).count() /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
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

#ifdef FLINTVALE_GAME_BINARY
// The game binary started on a fresh data folder, straight into Main, playing one frame and
// quitting: what a player waits for after the loading screen, and what the quit holds back.
void BM_WholeProcessStart(benchmark::State& state) {
  const std::string folder = BenchFolder();
  const std::string script = folder + "-first-frame.scn";
  std::ofstream(script) << "# scene: Main\nset Guide 1\nwait 0.0167\n";
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string data = folder + "-" + std::to_string(run++);
    std::filesystem::remove_all(data);
    std::vector<std::string> args = {FLINTVALE_GAME_BINARY, "--headless", "--script", script,
                                     "--data-dir",          data};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "SDL_", 4) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    state.ResumeTiming();
    const auto start = Clock::now();
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data()) == 0 &&
                     waitpid(pid, &status, 0) == pid;
    spent += Clock::now() - start;
    state.PauseTiming();
    posix_spawn_file_actions_destroy(&quiet);
    std::filesystem::remove_all(data);
    state.ResumeTiming();
    if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game did not start and quit cleanly");
      break;
    }
  }
  std::filesystem::remove(script);
  state.counters["start_ms"] =
      std::chrono::duration<double, std::milli>(spent).count() /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_WholeProcessStart)->Iterations(20)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  return bench::RunGated(argc, argv, {{"start_ms", 150}, {"x_realtime", 1000, true}});
}
