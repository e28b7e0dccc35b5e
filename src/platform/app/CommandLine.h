#pragma once
// The command line: every option the game takes, parsed and checked before anything starts.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fv {

// What the command line asked for.
struct AppOptions {
  // Empty: the default data folder ($XDG_DATA_HOME/flintvale, else ~/.local/share/flintvale).
  std::string dataDir;
  // A culture name like "en-US"; empty: the device's.
  std::string culture;
  int width = 540;
  int height = 960;
  // --size was given, so a remembered window size does not override it.
  bool sizeGiven = false;
  std::optional<uint64_t> seed;
  // sim, off, skip or fail:N; empty: a scenario's "# ads:" line, else sim.
  std::string ads;
  // A content folder to read instead of the shipped one (--content); empty: the shipped one.
  std::string contentDir;

  bool headless = false;
  std::string script;
  std::string scene;
  // The wall clock at start, "2026-12-22T09:00:00" (local time); empty: the real clock.
  std::string clock;
  std::string shots;
  bool listObjects = false;
  // Print "line N done" as each scenario line completes.
  bool trace = false;
  // The battery saver on whatever the stored setting says.
  bool batterySaver = false;

  // flintvale store ...
  enum class StoreAction { None, Dump, Get, Set, Delete };
  StoreAction storeAction = StoreAction::None;
  std::string storeKey;
  std::string storeValue;
  bool storeAsText = false;

  // flintvale simulate ...: game hours a bot plays on a fresh data folder inside `simulateOut`,
  // how it plays (names the game defines; empty: its default), and whether plots follow.
  bool simulate = false;
  double simulateHours = 0;
  std::string simulatePolicy;
  std::string simulateOut = "simulation";
  bool simulatePlots = true;
  // The share of offered advertisements the bot watches, 0 … 1.
  double simulateAdRate = 1.0;
  // Several runs at once (each one a child process): the seeds (--seeds 1-5), the policies
  // (--policy idle,casual), one content value over several values (--sweep KEY=V1,V2) and two
  // content folders side by side (simulate compare A B). Empty: a single run.
  std::vector<uint64_t> simulateSeeds;
  std::vector<std::string> simulatePolicies;
  std::string simulateSweepKey;
  std::vector<std::string> simulateSweepValues;
  std::vector<std::string> simulateCompare;
  // Runs played at once in a batch; 0: as many as the machine offers (nproc).
  int simulateJobs = 0;
  // Ends a run once every building stands at its top level; the hours are then the most it plays.
  bool simulateUntilTop = false;
  // The run's name in plots and tables (a batch names its runs); empty: the policy.
  std::string simulateLabel;
  // Whether these options ask for more than one run.
  bool simulateBatch() const {
    return !simulateSeeds.empty() || simulatePolicies.size() > 1 || !simulateSweepKey.empty() ||
           !simulateCompare.empty();
  }

  // flintvale save export|import FILE
  enum class SaveAction { None, Export, Import };
  SaveAction saveAction = SaveAction::None;
  std::string saveFile;

  // flintvale NAME, for a command the game added (see StartupHooks::commands).
  std::string gameCommand;
};

// The outcome of parsing: go on, or stop at once with an exit code and text to print.
struct CommandLineResult {
  bool proceed = false;
  int exitCode = 0;
  // For stdout (help) when exitCode is 0, else the one-line error for stderr.
  std::string output;
};

// Parses argv with CLI11.
class CommandLine {
 public:
  // `gameCommands` are the names and help lines of the commands the game adds beside `store`.
  static CommandLineResult Parse(
      int argc, const char* const* argv, AppOptions& out,
      const std::vector<std::pair<std::string, std::string>>& gameCommands = {});

  // The latest year a start clock may name: the clock counts to 2262, and a scenario still
  // has decades of restarts ahead of it.
  static constexpr int kLatestClockYear = 2199;

  // Checks "2026-12-22T09:00:00" from 1970 to kLatestClockYear; gives the fields (month 1..12)
  // or false.
  static bool ParseClock(const std::string& text, int fields[6]);
};

}  // namespace fv
