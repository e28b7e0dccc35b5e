// Plays a scenario in a real window instead of headless, so what the window's renderer holds
// (its driver, its textures) is part of the figure. Made for the memory budget:
//   DISPLAY=:97 SDL_AUDIODRIVER=dummy /usr/bin/time -v
//     build/<dir>/bench/window_scenario bench/main_panels.scn /tmp/fv-window
// The game binary runs scenarios headless only; this program is the same session with a window.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/GameSession.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "scenes/GameContent.h"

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
  return exitCode;
}
