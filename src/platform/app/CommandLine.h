#pragma once
// The command line: every option the game takes, parsed and checked before anything starts.

#include <cstdint>
#include <optional>
#include <string>

namespace fv {

// What the command line asked for.
struct AppOptions {
  // Empty: the default data folder ($XDG_DATA_HOME/flintvale, else ~/.local/share/flintvale).
  std::string dataDir;
  // A culture name like "en-US"; empty: the device's.
  std::string culture;
  int width = 540;
  int height = 960;
  std::optional<uint64_t> seed;
  // sim, off, skip or fail:N; empty: a scenario's "# ads:" line, else sim.
  std::string ads;

  bool headless = false;
  std::string script;
  std::string scene;
  // The wall clock at start, "2026-12-22T09:00:00" (local time); empty: the real clock.
  std::string clock;
  std::string shots;
  bool listObjects = false;

  // flintvale store ...
  enum class StoreAction { None, Dump, Get, Set, Delete };
  StoreAction storeAction = StoreAction::None;
  std::string storeKey;
  std::string storeValue;
  bool storeAsText = false;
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
  static CommandLineResult Parse(int argc, const char* const* argv, AppOptions& out);

  // Checks "2026-12-22T09:00:00"; gives the fields (month 1..12) or false.
  static bool ParseClock(const std::string& text, int fields[6]);
};

}  // namespace fv
