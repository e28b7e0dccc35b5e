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
#include <map>
#include <memory>

#include "economy/EconomyContent.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"
#include "sim/BotPolicy.h"
#include "sim/Ledger.h"
#include "sim/MinuteClock.h"
#include "sim/ProgressTable.h"
#include "sim/SimulationBatch.h"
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

// The figures a designer tunes against, one row: when the first and the last building levels
// came, how often a visit found something to buy, when the seeker's far maps opened, and where
// the resources came from and went.
void WriteSummary(const fv::AppOptions& options, const VillageBot& bot, std::ostream& out) {
  constexpr double kDay = 24 * 3600.0;
  constexpr double kTwoWeeks = 14 * kDay;
  std::vector<std::pair<std::string, std::string>> cells;
  auto add = [&](std::string key, std::string value) {
    cells.emplace_back(std::move(key), std::move(value));
  };
  auto hours = [](double seconds) {
    return seconds < 0 ? std::string() : fmt::format("{:.2f}", seconds / 3600.0);
  };
  add("label", options.simulateLabel.empty() ? options.simulatePolicy : options.simulateLabel);
  add("policy", options.simulatePolicy);
  add("seed", std::to_string(options.seed.value_or(1)));
  add("hours", fmt::format("{:g}", options.simulateHours));
  add("adRate", fmt::format("{:g}", options.simulateAdRate));
  add("tutorialEndMinutes",
      bot.tutorialEnd() < 0 ? "" : fmt::format("{:.1f}", bot.tutorialEnd() / 60.0));

  // Buildings: the first level after the tutorial, each one's top, and the last of them.
  double firstLevel = -1;
  double last = 0;
  bool allTop = true;
  std::map<std::string, double> top;
  for (const Purchase& p : bot.purchases()) {
    for (const auto& [object, data] : EconomyContent::Get().buildings) {
      if (object != p.what) continue;
      if (firstLevel < 0 && p.gameSeconds >= bot.tutorialEnd()) firstLevel = p.gameSeconds;
      if (p.level >= data.maxLevel) top[p.what] = p.gameSeconds;
    }
  }
  for (const auto& [object, data] : EconomyContent::Get().buildings) {
    auto it = top.find(object);
    add(object + "TopHours", it == top.end() ? "" : hours(it->second));
    if (it == top.end())
      allTop = false;
    else
      last = std::max(last, it->second);
  }
  add("firstLevelMinutesAfterTutorial",
      firstLevel < 0 || bot.tutorialEnd() < 0
          ? ""
          : fmt::format("{:.1f}", (firstLevel - bot.tutorialEnd()) / 60.0));
  add("lastLevelHours", allTop ? hours(last) : "");
  for (int day : {1, 3, 7, 14}) {
    // Only for a run planned to last that long: a shorter one says nothing of the day.
    if (options.simulateHours < day * 24.0) {
      add(fmt::format("buildingLevelsDay{}", day), "");
      continue;
    }
    int sum = 0;
    for (const auto& [object, data] : EconomyContent::Get().buildings) {
      int level = 1;
      for (const Purchase& p : bot.purchases())
        if (p.what == object && p.gameSeconds <= day * kDay) level = std::max(level, p.level);
      sum += level;
    }
    add(fmt::format("buildingLevelsDay{}", day), std::to_string(sum));
  }

  // Visits in the first two weeks and how many of them bought a level.
  int visits = 0;
  int buying = 0;
  for (const Visit& v : bot.visits()) {
    if (v.startSeconds >= kTwoWeeks) continue;
    ++visits;
    if (v.purchases > 0) ++buying;
  }
  add("levelsBought", std::to_string(bot.purchases().size()));
  add("visitsFirstTwoWeeks", std::to_string(visits));
  add("buyingVisitsFirstTwoWeeks", std::to_string(buying));
  add("buyingShareFirstTwoWeeks",
      visits > 0 ? fmt::format("{:.3f}", static_cast<double>(buying) / visits) : "");

  // The seeker's far maps: open at its levels 3 and 6 (their plates say so), and the first trip.
  double desert = -1, mountain = -1;
  for (const Purchase& p : bot.purchases()) {
    if (p.what != "SeekerVitality") continue;
    if (p.level >= 3 && desert < 0) desert = p.gameSeconds;
    if (p.level >= 6 && mountain < 0) mountain = p.gameSeconds;
  }
  add("seekerLevel3Hours", hours(desert));
  add("seekerLevel6Hours", hours(mountain));
  add("firstDesertTripHours", hours(bot.firstTrip(1)));
  add("firstMountainTripHours", hours(bot.firstTrip(2)));
  add("chestsCaught", std::to_string(bot.chestsCaught()));
  add("chestsSeen", std::to_string(bot.chestsSeen()));
  for (const std::string& source : Ledger::Sources())
    add("in." + source, std::to_string(bot.ledger().income(source).resources()));
  for (const std::string& sink : Ledger::Sinks())
    add("out." + sink, std::to_string(bot.ledger().spending(sink).resources()));

  std::string header, row;
  for (const auto& [key, value] : cells) {
    header += (header.empty() ? "" : ",") + key;
    row += (row.empty() ? "" : ",") + value;
  }
  out << header << "\n" << row << "\n";
}

}  // namespace

// Draws the plots with the script under tools/; a machine without matplotlib keeps its tables.
void Simulation::DrawPlots(const std::vector<std::filesystem::path>& runs,
                           const std::filesystem::path& out,
                           const std::vector<std::string>& extra) {
#ifdef FLINTVALE_WEB
  // A browser page starts no programs.
  (void)kSystemPython;
  (void)runs;
  (void)extra;
  std::cerr << "flintvale: no plots drawn in a browser; the tables are in " << out.string() << "\n";
#else
  const std::string script =
      (std::filesystem::path(FLINTVALE_SOURCE_DIR) / "tools/simulate/plot.py").string();
  const std::string folder = out.string();
  // The system's interpreter is the one Debian's matplotlib belongs to; a python of its own
  // earlier on PATH usually lacks it.
  std::error_code ec;
  const char* python = std::filesystem::exists(kSystemPython, ec) ? kSystemPython : "python3";
  std::vector<std::string> args = {python, script, "--out", folder};
  args.insert(args.end(), extra.begin(), extra.end());
  for (const auto& run : runs) args.push_back(run.string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, python, nullptr, nullptr, argv.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::cerr << "flintvale: no plots drawn (they need python3-matplotlib, which "
                 "scripts/install-deps installs); the tables are in "
              << folder << "\n";
#endif
}

fv::SimulationHooks Simulation::Hooks() {
  fv::SimulationHooks hooks;
  hooks.policies = BotPolicies::Names();
  hooks.startScene = kStartScene;
  hooks.run = &Simulation::Run;
  hooks.runBatch = &SimulationBatch::Run;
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

  // The bot exists before the first row, so the table can read its books from minute 0.
  MinuteClock* clockRef = nullptr;
  std::unique_ptr<VillageBot> bot;
  std::unique_ptr<ProgressTable> table;
  MinuteClock clock(game, [&](int64_t minute, bool open) {
    if (minute <= lastMinute && table) rows << table->Row(minute, open) << "\n";
  });
  clockRef = &clock;
  fv::ScenarioRunner runner(clock);
  BotOptions botOptions;
  botOptions.adRate = options.simulateAdRate;
  bot = std::make_unique<VillageBot>(
      runner, policy, options.seed.value_or(1), [clockRef] { return clockRef->seconds(); },
      botOptions);
  table = std::make_unique<ProgressTable>(bot->ledger());
  rows << table->Header() << "\n";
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
  auto left = [&] { return totalSeconds - clock.seconds(); };

  // Ctrl-C (or SIGTERM) quits the game through its normal path; from then on no frame runs, so
  // the run stops where it is instead of counting the rest of its hours as played.
  auto stopped = [] { return fv::Application::isQuitting() || fv::QuitSignals::Received() != 0; };
  std::error_code stale;
  fs::remove(out / kPartialFile, stale);

  // Closes the game for `away` seconds and opens it again; false when it did not start.
  auto closeFor = [&](double away) {
    std::string why;
    if (!clock.Restart(away, &why)) {
      *error = "the game did not start again: " + why;
      return false;
    }
    bot->Arrive();
    return true;
  };

  // With --until-top the run ends once every building stands at its top level.
  size_t topsSeen = 0;
  std::map<std::string, bool> atTop;
  auto allTop = [&] {
    if (!options.simulateUntilTop) return false;
    for (; topsSeen < bot->purchases().size(); ++topsSeen) {
      const Purchase& p = bot->purchases()[topsSeen];
      for (const auto& [object, data] : EconomyContent::Get().buildings)
        if (object == p.what && p.level >= data.maxLevel) atTop[object] = true;
    }
    return atTop.size() == EconomyContent::Get().buildings.size();
  };

  bot->PlayFirstMinutes();
  if (!stopped()) bot->Arrive();
  while (left() > 0 && !allTop() && !stopped()) {
    if (BotPolicies::StaysOpen(policy)) {
      // A night's sleep with the game closed, then the morning's collection.
      if (BotPolicies::Asleep(policy, fv::Clock::Now())) {
        const double away = std::min(BotPolicies::SecondsToWake(fv::Clock::Now()), left());
        if (away <= 0) break;
        if (!closeFor(away)) return 1;
        continue;
      }
      bot->PlayRound();
      if (stopped()) break;
      if (!stillSound()) return 1;
      progress.Show(clock.seconds());
      // The next round starts on the next minute.
      bot->Idle(std::min(60.0 - std::fmod(clock.seconds(), 60.0), left()));
      continue;
    }
    bot->PlayRound();
    if (stopped()) break;
    if (!stillSound()) return 1;
    progress.Show(clock.seconds());
    bot->Idle(std::min(BotPolicies::VisitStaySeconds(policy), left()));
    if (left() <= 0 || stopped()) break;
    // Before closing, what the stay brought in.
    bot->PlayRound();
    const double away = std::min(BotPolicies::VisitGapSeconds(policy, bot->Draw()), left());
    if (away <= 0) break;
    if (!closeFor(away)) return 1;
  }
  const bool partial = stopped();
  if (partial) {
    // The rows end at the last minute really played; a note beside them says so.
    std::ofstream(out / kPartialFile)
        << fmt::format("stopped by a signal at game minute {:.0f} of {}: the tables end there\n",
                       clock.seconds() / 60.0, lastMinute);
  } else {
    clock.WriteUpTo(allTop() ? static_cast<int64_t>(clock.seconds() / 60.0) : lastMinute);
    checkedAt = -kCheckEverySeconds;
    if (!stillSound()) return 1;
  }
  progress.Show(clock.seconds(), true);

  std::ofstream bought(out / "purchases.csv");
  WritePurchases(bot->purchases(), bought);
  // The plots and the pacing table name each run by its policy, and a batch's runs by their
  // group as well.
  std::ofstream(out / "policy.txt") << options.simulatePolicy << "\n";
  std::ofstream(out / "label.txt")
      << (options.simulateLabel.empty() ? options.simulatePolicy : options.simulateLabel) << "\n";
  std::ofstream missed(out / "missed-taps.txt");
  for (const auto& [why, times] : bot->missReasons()) missed << times << "\t" << why << "\n";
  std::ofstream summary(out / "summary.csv");
  WriteSummary(options, *bot, summary);
  rows.flush();
  if (!rows || !bought || !summary) {
    *error = fmt::format("cannot write the tables into {}: check the disk", out.string());
    return 1;
  }
  std::cerr << fmt::format(
      "simulate {}: {} levels bought, {} of {} chests caught, {} taps missed; {}tables in {}\n",
      options.simulatePolicy, bot->purchases().size(), bot->chestsCaught(), bot->chestsSeen(),
      bot->missedTaps(), partial ? "stopped early, partial " : "", out.string());
  if (options.simulatePlots && !partial) DrawPlots({out}, out, {});
  return 0;
}

}  // namespace flint
