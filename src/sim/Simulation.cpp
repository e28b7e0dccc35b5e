#include "sim/Simulation.h"

#include <fmt/format.h>
#ifndef FLINTVALE_WEB
#include <spawn.h>
#include <sys/wait.h>
#endif
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/app/QuitSignals.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "sim/BotPolicy.h"
#include "sim/MinuteClock.h"
#include "sim/ProgressTable.h"
#include "sim/VillageBot.h"

extern char** environ;

namespace flint {
namespace {

// A new game opens on the story and the loading screen, as a new player's does.
constexpr const char* kStartScene = "Loading";
// The rules are checked this often while the bot plays, so a fault is found near its minute.
constexpr double kCheckEverySeconds = 3600.0;
// Written beside the tables of a run that a signal stopped before its end.
constexpr const char* kPartialFile = "partial.txt";
// The progress line is redrawn this often in a terminal, and written this often into a log.
constexpr double kProgressTerminalSeconds = 0.25;
constexpr double kProgressLogSeconds = 10.0;

constexpr const char* kSystemPython = "/usr/bin/python3";

using Steady = std::chrono::steady_clock;

double SecondsSince(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// "game 6.0 h of 24 h, real 10.2 s, 2118× real time"
class ProgressLine {
 public:
  ProgressLine(std::string policy, double hours)
      : policy_(std::move(policy)), hours_(hours), terminal_(isatty(STDERR_FILENO) != 0) {}

  void Show(double gameSeconds, bool last = false) {
    const double real = SecondsSince(start_);
    if (!last && real - shownAt_ < (terminal_ ? kProgressTerminalSeconds : kProgressLogSeconds))
      return;
    shownAt_ = real;
    const std::string line = fmt::format(
        "simulate {}: game {:.1f} h of {:g} h, real {:.1f} s, {:.0f}× real time", policy_,
        gameSeconds / 3600.0, hours_, real, gameSeconds / std::max(real, 1e-3));
    std::cerr << (terminal_ ? "\r" : "") << line << (terminal_ && !last ? "" : "\n") << std::flush;
  }

 private:
  std::string policy_;
  double hours_;
  bool terminal_;
  Steady::time_point start_ = Steady::now();
  double shownAt_ = -1e9;
};

void WritePurchases(const std::vector<Purchase>& purchases, std::ostream& out) {
  out << "minute,what,level,item,price,held\n";
  for (const Purchase& p : purchases)
    for (const PurchaseCost& c : p.costs)
      out << fmt::format("{:.2f},{},{},{},{},{}\n", p.gameSeconds / 60.0, p.what, p.level, c.item,
                         c.price, c.held);
}

// Draws the plots with the script under tools/; a machine without matplotlib keeps its tables.
void DrawPlots(const std::filesystem::path& out) {
#ifdef FLINTVALE_WEB
  // A browser page starts no programs.
  (void)kSystemPython;
  std::cerr << "flintvale: no plots drawn in a browser; the tables are in " << out.string() << "\n";
#else
  const std::string script =
      (std::filesystem::path(FLINTVALE_SOURCE_DIR) / "tools/simulate/plot.py").string();
  const std::string folder = out.string();
  // The system's interpreter is the one Debian's matplotlib belongs to; a python of its own
  // earlier on PATH usually lacks it.
  std::error_code ec;
  const char* python = std::filesystem::exists(kSystemPython, ec) ? kSystemPython : "python3";
  const char* argv[] = {python, script.c_str(), "--out", folder.c_str(), folder.c_str(), nullptr};
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, python, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::cerr << "flintvale: no plots drawn (they need python3-matplotlib, which "
                 "scripts/install-deps installs); the tables are in "
              << folder << "\n";
#endif
}

}  // namespace

fv::SimulationHooks Simulation::Hooks() {
  fv::SimulationHooks hooks;
  hooks.policies = BotPolicies::Names();
  hooks.startScene = kStartScene;
  hooks.run = &Simulation::Run;
  return hooks;
}

int Simulation::Run(const fv::AppOptions& options, fv::ScenarioHost& game, std::string* error) {
  namespace fs = std::filesystem;
  const BotPolicy policy = BotPolicies::Parse(options.simulatePolicy).value_or(BotPolicy::Casual);
  const fs::path out = options.simulateOut;
  std::ofstream rows(out / "progress.csv");
  if (!rows) {
    *error = fmt::format("cannot write {}: check --out", (out / "progress.csv").string());
    return 1;
  }
  const int64_t lastMinute = static_cast<int64_t>(std::floor(options.simulateHours * 60.0));
  const double totalSeconds = options.simulateHours * 3600.0;

  ProgressTable table;
  rows << table.Header() << "\n";
  MinuteClock clock(game, [&](int64_t minute, bool open) {
    if (minute <= lastMinute) rows << table.Row(minute, open) << "\n";
  });
  fv::ScenarioRunner runner(clock);
  VillageBot bot(runner, policy, options.seed.value_or(1), [&] { return clock.seconds(); });
  ProgressLine progress(options.simulatePolicy, options.simulateHours);

  double checkedAt = 0;
  auto stillSound = [&]() {
    if (clock.seconds() - checkedAt < kCheckEverySeconds) return true;
    checkedAt = clock.seconds();
    std::string broken;
    if (game.CheckInvariants(&broken)) return true;
    *error = fmt::format("at game minute {:.0f}: {}", clock.seconds() / 60.0, broken);
    return false;
  };

  // Ctrl-C (or SIGTERM) quits the game through its normal path; from then on no frame runs, so
  // the run stops where it is instead of counting the rest of its hours as played.
  auto stopped = [] { return fv::Application::isQuitting() || fv::QuitSignals::Received() != 0; };
  std::error_code stale;
  fs::remove(out / kPartialFile, stale);

  bot.PlayFirstMinutes();
  if (!stopped()) bot.Arrive();
  while (clock.seconds() < totalSeconds && !stopped()) {
    bot.PlayRound();
    if (stopped()) break;
    if (!stillSound()) return 1;
    progress.Show(clock.seconds());
    if (BotPolicies::StaysOpen(policy)) {
      // The next round starts on the next minute.
      bot.Idle(std::min(60.0 - std::fmod(clock.seconds(), 60.0), totalSeconds - clock.seconds()));
      continue;
    }
    bot.Idle(std::min(BotPolicies::VisitStaySeconds(policy), totalSeconds - clock.seconds()));
    if (clock.seconds() >= totalSeconds || stopped()) break;
    // Before closing, what the stay brought in.
    bot.PlayRound();
    const double away =
        std::min(BotPolicies::VisitGapSeconds(policy, bot.Draw()), totalSeconds - clock.seconds());
    if (away <= 0) break;
    std::string why;
    if (!clock.Restart(away, &why)) {
      *error = "the game did not start again: " + why;
      return 1;
    }
    bot.Arrive();
  }
  const bool partial = stopped();
  if (partial) {
    // The rows end at the last minute really played; a note beside them says so.
    std::ofstream(out / kPartialFile)
        << fmt::format("stopped by a signal at game minute {:.0f} of {}: the tables end there\n",
                       clock.seconds() / 60.0, lastMinute);
  } else {
    clock.WriteUpTo(lastMinute);
    checkedAt = -kCheckEverySeconds;
    if (!stillSound()) return 1;
  }
  progress.Show(clock.seconds(), true);

  std::ofstream bought(out / "purchases.csv");
  WritePurchases(bot.purchases(), bought);
  // The plots and the pacing table name each run by its policy.
  std::ofstream(out / "policy.txt") << options.simulatePolicy << "\n";
  std::ofstream missed(out / "missed-taps.txt");
  for (const auto& [why, times] : bot.missReasons()) missed << times << "\t" << why << "\n";
  rows.flush();
  if (!rows || !bought) {
    *error = fmt::format("cannot write the tables into {}: check the disk", out.string());
    return 1;
  }
  std::cerr << fmt::format("simulate {}: {} levels bought, {} taps missed; {}tables in {}\n",
                           options.simulatePolicy, bot.purchases().size(), bot.missedTaps(),
                           partial ? "stopped early, partial " : "", out.string());
  if (options.simulatePlots && !partial) DrawPlots(out);
  return 0;
}

}  // namespace flint
