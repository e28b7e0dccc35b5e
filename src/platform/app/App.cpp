#include "platform/app/App.h"

#include <SDL.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/app/CommandLine.h"
#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/PageTransfer.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/SaveCommand.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/SceneListing.h"
#include "platform/app/StoreCommand.h"
#include "platform/app/WindowDriver.h"
#include "platform/app/WindowPlacement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Graphics.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/time/Culture.h"

namespace fv {
namespace {

// A simulation starts on a fixed day, culture and seed unless told otherwise, so two runs with
// the same options play the same game on every machine.
constexpr const char* kSimulationClock = "2026-12-22T09:00:00";
constexpr const char* kSimulationCulture = "en-US";
constexpr uint64_t kSimulationSeed = 1;
// Marks a data folder the simulator made, so a rerun may clear it and nothing else.
constexpr const char* kSimulationMarker = ".flintvale-simulation";

// Fills in what a simulation fixes; false with the reason when the game cannot simulate.
bool SetUpSimulation(AppOptions& o, const SimulationHooks& hooks, std::string* error) {
  if (!hooks.run || hooks.policies.empty()) {
    *error = "this build has no simulator";
    return false;
  }
  if (o.simulatePolicies.size() == 1) {
    o.simulatePolicy = o.simulatePolicies.front();
    o.simulatePolicies.clear();
  }
  if (o.simulatePolicy.empty() && o.simulatePolicies.empty())
    o.simulatePolicy = hooks.policies.front();
  std::vector<std::string> asked = o.simulatePolicies;
  if (asked.empty()) asked.push_back(o.simulatePolicy);
  for (const std::string& policy : asked)
    if (std::find(hooks.policies.begin(), hooks.policies.end(), policy) == hooks.policies.end()) {
      *error = fmt::format("--policy {} is not one of {}", policy, fmt::join(hooks.policies, ", "));
      return false;
    }
  if (o.simulateBatch() && !hooks.runBatch) {
    *error = "this build plays one run at a time";
    return false;
  }
  o.headless = true;
  o.scene = hooks.startScene;
  o.dataDir = (std::filesystem::path(o.simulateOut) / "data").string();
  if (o.clock.empty()) o.clock = kSimulationClock;
  if (o.culture.empty()) o.culture = kSimulationCulture;
  if (!o.seed) o.seed = kSimulationSeed;
  return true;
}

// Every run starts as a new player: the data folder of an earlier run goes, but a folder the
// simulator did not make is never cleared.
bool FreshSimulationFolder(const AppOptions& o, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path data = o.dataDir;
  std::error_code ec;
  if (fs::exists(data, ec)) {
    if (!fs::exists(data / kSimulationMarker, ec)) {
      *error = fmt::format(
          "{} holds something other than an earlier simulation; pick another --out", data.string());
      return false;
    }
    fs::remove_all(data, ec);
  }
  fs::create_directories(data, ec);
  std::ofstream marker(data / kSimulationMarker);
  if (ec || !marker) {
    *error = fmt::format("cannot create the folder {}: check --out", data.string());
    return false;
  }
  return true;
}

bool CheckContent(const StartupHooks& hooks) {
  if (!hooks.checkContent) return true;
  std::vector<std::string> faults;
  if (hooks.checkContent(faults)) return true;
  for (const std::string& fault : faults) std::cerr << fault << "\n";
  std::cerr << "flintvale: the content above is wrong; fix it and start again\n";
  return false;
}

int RunGameCommand(const AppOptions& options, const GameCommand& command,
                   const StartupHooks& hooks) {
  Log::SetConsoleLevel(LogLevel::Warning);
  if (!CheckContent(hooks)) return GameSession::kStartFailedExitCode;
  const std::string folder = DataFolder::Resolve(
      options.dataDir.empty() ? std::nullopt : std::optional<std::string>(options.dataDir));
  // Looking must not create or mend: a folder that holds no game reads as a new village, and a
  // damaged store is reported and left for the game to move aside. Reading takes no lock: a
  // game running on the folder goes on writing, and this sees its last committed state.
  if (std::filesystem::exists(std::filesystem::path(folder) / SqliteStore::kFileName)) {
    SqliteOpenResult opened = SqliteStore::OpenReadOnly(folder);
    if (!opened) {
      std::cerr << "flintvale: " << opened.error << "\n";
      return GameSession::kStartFailedExitCode;
    }
    Store::Use(std::move(opened.store));
  }
  Culture::Set(options.culture.empty() ? Culture::FromEnvironment() : options.culture);
  const int code = command.run(std::cout, std::cerr);
  Store::Use(nullptr);
  Log::SetConsoleLevel(LogLevel::Info);
  return code;
}

}  // namespace

int App::Run(int argc, const char* const* argv, const StartupHooks& hooks) {
  AppOptions options;
  std::vector<std::pair<std::string, std::string>> commandNames;
  for (const GameCommand& c : hooks.commands) commandNames.emplace_back(c.name, c.help);
  const CommandLineResult parsed = CommandLine::Parse(argc, argv, options, commandNames);
  if (!parsed.proceed) {
    (parsed.exitCode == 0 ? std::cout : std::cerr)
        << parsed.output << (parsed.output.ends_with('\n') ? "" : "\n");
    return parsed.exitCode;
  }
  // A headless run notes SIGTERM and SIGINT from here on, so one that comes while the content
  // loads or the game starts quits at the first frame through the normal path instead of
  // killing the process wherever it is (SDL keeps the handlers it finds).
  if (options.headless || options.simulate) QuitSignals::Install();
  if (options.storeAction != AppOptions::StoreAction::None)
    return StoreCommand::Run(options, std::cout, std::cerr);
  if (options.saveAction != AppOptions::SaveAction::None) {
    // The game's bounds come from its content, read only when an import asks for them.
    std::optional<bool> contentRead;
    auto check = [&](const StoreEntry& e) -> std::optional<std::string> {
      if (!hooks.checkStoredValue) return std::nullopt;
      if (!contentRead) contentRead = CheckContent(hooks);
      if (!*contentRead) return std::string("cannot be checked: the game's content is broken");
      return hooks.checkStoredValue(e);
    };
    return SaveCommand::Run(options, std::cout, std::cerr, check);
  }
  if (!options.contentDir.empty()) {
    // Absolute, so child runs and messages name the same folder wherever they start.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(options.contentDir, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
      std::cerr << "flintvale: --content " << options.contentDir
                << " is not a folder; give a copy of content/ to read instead of it\n";
      return GameSession::kStartFailedExitCode;
    }
    options.contentDir = folder.lexically_normal().string();
  }
  // Set each start, so a run in the same process after one with --content reads the shipped one.
  Paths::SetContent(options.contentDir);
  if (options.simulate) {
    if (std::string problem; !SetUpSimulation(options, hooks.simulation, &problem)) {
      std::cerr << "flintvale: " << problem << "\n";
      return GameSession::kStartFailedExitCode;
    }
    if (options.simulateBatch()) return hooks.simulation.runBatch(options);
  }
  for (const GameCommand& c : hooks.commands)
    if (c.name == options.gameCommand) return RunGameCommand(options, c, hooks);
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
  if (!CheckContent(hooks)) return GameSession::kStartFailedExitCode;
  if (options.simulate) {
    if (std::string problem; !FreshSimulationFolder(options, &problem)) {
      std::cerr << "flintvale: " << problem << "\n";
      return GameSession::kStartFailedExitCode;
    }
  }
  // Scenario and listing output is what the caller reads; the log keeps information lines.
  if (options.headless) Log::SetConsoleLevel(LogLevel::Warning);

#ifdef FLINTVALE_WEB
  // The browser's loop leaves main at once and calls the frames afterwards, on a stack that
  // main's locals no longer own: the session lives as long as the page instead.
  GameSession& session = *new GameSession(options);
  // An import chosen in the page restarts this game on the imported store.
  ConnectPageTransfer(session, hooks.checkStoredValue);
#else
  GameSession session(options);
#endif
  session.SetInvariantCheck(hooks.checkInvariants);
  session.SetWorldPressTarget(hooks.worldPressTarget);
  session.SetReach(hooks.observeReach, hooks.reached);
  session.SetWindowTitle(hooks.windowTitle);
  ScenarioRunner runner(session);
  if (options.trace) runner.SetTrace(&std::cout);
  std::string problem;
  const bool booted = session.Boot(&problem);
  if (booted && !options.script.empty()) runner.ApplyLeadingStoreWrites(scenario);
  if (!booted || !session.LoadScene(session.startScene(), &problem)) {
    std::cerr << "flintvale: " << problem << "\n";
    // A player who started the game from a menu sees no terminal.
    if (!options.headless)
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Flintvale", problem.c_str(), nullptr);
    return GameSession::kStartFailedExitCode;
  }

  int exitCode = 0;
  if (options.listObjects) {
    HeadlessDriver::Step();
    SceneListing::Write(std::cout);
  } else if (options.simulate) {
    exitCode = hooks.simulation.run(options, session, &problem);
    if (exitCode != 0 && !QuitSignals::Received()) std::cerr << "flintvale: " << problem << "\n";
  } else if (!options.script.empty()) {
    exitCode = runner.Run(scenario, &problem);
    if (exitCode != 0 && !QuitSignals::Received()) std::cerr << problem << "\n";
  } else {
    WindowPlacement::Restore(Graphics::window(), session.dataFolder(), options.sizeGiven);
    WindowDriver::Run();
    WindowPlacement::Remember(Graphics::window(), session.dataFolder());
  }
  // A run stopped by a signal, whatever it was doing, exits as shells expect of one, after the
  // normal quit.
  if (const int signal = QuitSignals::Received()) {
    std::cerr << fmt::format("flintvale: stopped by signal {}{}{}\n", signal,
                             problem.empty() ? "" : "; ", problem);
    exitCode = 128 + signal;
    QuitSignals::Clear();
  }
  session.Shutdown();
  Log::SetConsoleLevel(LogLevel::Info);
  return exitCode;
}

}  // namespace fv
