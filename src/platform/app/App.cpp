#include "platform/app/App.h"

#include <iostream>

#include "platform/app/CommandLine.h"
#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneListing.h"
#include "platform/app/StoreCommand.h"
#include "platform/app/WindowDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"

namespace fv {

int App::Run(int argc, const char* const* argv, const StartupHooks& hooks) {
  AppOptions options;
  const CommandLineResult parsed = CommandLine::Parse(argc, argv, options);
  if (!parsed.proceed) {
    (parsed.exitCode == 0 ? std::cout : std::cerr)
        << parsed.output << (parsed.output.ends_with('\n') ? "" : "\n");
    return parsed.exitCode;
  }
  if (options.storeAction != AppOptions::StoreAction::None)
    return StoreCommand::Run(options, std::cout, std::cerr);
  if (!options.headless && !Graphics::CanShowWindow()) {
    std::cerr << "no display: set DISPLAY, or use --headless\n";
    return GameSession::kStartFailedExitCode;
  }

  // The whole script is read before anything starts, so a bad line costs nothing.
  Scenario scenario;
  if (!options.script.empty()) {
    std::string problem;
    if (!Scenario::Load(options.script, scenario, &problem)) {
      std::cerr << "flintvale: " << problem << "\n";
      return GameSession::kStartFailedExitCode;
    }
    if (options.scene.empty()) options.scene = scenario.sceneName();
    if (options.clock.empty()) options.clock = scenario.clock();
    if (options.ads.empty()) options.ads = scenario.ads();
  }
  // An authoring fault must never reach a running scene: every fault is named, then the start
  // stops before the data folder is touched.
  if (hooks.checkContent) {
    std::vector<std::string> faults;
    if (!hooks.checkContent(faults)) {
      for (const std::string& fault : faults) std::cerr << fault << "\n";
      std::cerr << "flintvale: the content above is wrong; fix it and start again\n";
      return GameSession::kStartFailedExitCode;
    }
  }
  // Scenario and listing output is what the caller reads; the log keeps information lines.
  if (options.headless) Log::SetConsoleLevel(LogLevel::Warning);

  GameSession session(options);
  session.SetInvariantCheck(hooks.checkInvariants);
  std::string problem;
  if (!session.Boot(&problem) || !session.LoadScene(session.startScene(), &problem)) {
    std::cerr << "flintvale: " << problem << "\n";
    return GameSession::kStartFailedExitCode;
  }

  int exitCode = 0;
  if (options.listObjects) {
    HeadlessDriver::Step();
    SceneListing::Write(std::cout);
  } else if (!options.script.empty()) {
    ScenarioRunner runner(session);
    exitCode = runner.Run(scenario, &problem);
    if (exitCode != 0) std::cerr << problem << "\n";
  } else {
    WindowDriver::Run();
  }
  session.Shutdown();
  Log::SetConsoleLevel(LogLevel::Info);
  return exitCode;
}

}  // namespace fv
