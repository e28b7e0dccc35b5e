// Plays a scenario in a real window instead of headless, so what the window's renderer holds
// (its driver, its textures) is part of the figure. Made for the memory budget (design.md: at
// most 100 MB at its peak with every panel opened once at 540x960): at the end it prints the
// process's peak resident memory from /proc and exits 1 when it is over 100 MB (10^8 bytes).
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/release/bench/window_scenario
//     bench/main_panels.scn /tmp/fv-window
// The game binary runs scenarios headless only; this program is the same session with a window.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/GameSession.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "scenes/GameContent.h"

namespace {

constexpr double kPeakBudgetBytes = 100e6;

// The process's peak resident set (VmHWM), in KiB; 0 when /proc does not tell.
long PeakKibibytes() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_scenario SCENARIO DATA_DIR\n");
    return 2;
  }
  std::vector<std::string> errors;
  if (!flint::LoadGameContent(errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 2;
  }
  flint::RegisterGameScenes();
  fv::Scenario scenario;
  std::string problem;
  if (!fv::Scenario::Load(argv[1], scenario, &problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  fv::AppOptions options;
  options.dataDir = argv[2];
  options.shots = argv[2];
  options.scene = scenario.sceneName().empty() ? "Main" : scenario.sceneName();
  options.clock = scenario.clock();
  fv::GameSession session(options);
  if (!session.Boot(&problem) || !session.LoadScene(session.startScene(), &problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 2;
  }
  fv::ScenarioRunner runner(session);
  const int exitCode = runner.Run(scenario, &problem);
  if (exitCode != 0) std::fprintf(stderr, "%s\n", problem.c_str());
  session.Shutdown();
  const long peakKiB = PeakKibibytes();
  const bool over = static_cast<double>(peakKiB) * 1024 > kPeakBudgetBytes;
  std::printf("peak memory %.1f MiB (%.1f MB), the budget is %.0f MB%s\n", peakKiB / 1024.0,
              peakKiB * 1024 / 1e6, kPeakBudgetBytes / 1e6, over ? ": OVER BUDGET" : "");
  return exitCode != 0 ? exitCode : (over ? 1 : 0);
}
