#pragma once
// `flintvale simulate`: a bot plays the real game headless for hours of game time and the
// village's progress is written a row a game minute, for tuning prices, growth and yields.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/App.h"

namespace flint {

// Runs one simulation and writes its tables (and plots) into the --out folder.
class Simulation {
 public:
  // The policies, the start scene and the run, for the App's start-up.
  static fv::SimulationHooks Hooks();
  // Plays `options.simulateHours` on the started game. 0 done; 1 the game broke one of its
  // rules or a table could not be written, with the reason in `error`.
  static int Run(const fv::AppOptions& options, fv::ScenarioHost& game, std::string* error);
  // Draws the plots of `runs` (folders of runs) into `out` with tools/simulate/plot.py, passing
  // `extra` options first; says so and carries on when it cannot.
  static void DrawPlots(const std::vector<std::filesystem::path>& runs,
                        const std::filesystem::path& out, const std::vector<std::string>& extra);
};

}  // namespace flint
