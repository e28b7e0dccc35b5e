#pragma once
// The game's log: information, warning and error lines to standard error and, once the
// data folder is known, to flintvale.log there.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace fv {

enum class LogLevel { Info, Warning, Error };

// One captured log line, for tests that check what was reported.
struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Write(LogLevel level, std::string_view text);
  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Warn(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
  }
  // Writes a warning only the first time `key` is seen, so a missing asset asked for every
  // frame is reported once.
  static void WarnOnce(const std::string& key, std::string_view text);

  // Adds flintvale.log in `folder` as a second destination.
  static void OpenFile(const std::string& folder);
  // Stops writing to standard error below the given level (scenarios keep stderr clean).
  static void SetConsoleLevel(LogLevel level);

  // Starts keeping every line in memory (tests).
  static void StartCapture();
  static const std::vector<LogLine>& Captured();
  static void StopCapture();
  // True when a captured line of the level contains `fragment`.
  static bool CapturedContains(LogLevel level, std::string_view fragment);
};

}  // namespace fv
