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
  // A logged value keeps this many bytes; a line keeps kLongestLine. A stored value can be any
  // size, and repeating it whole made the log grow by megabytes a start.
  static constexpr size_t kExcerptBytes = 80;
  static constexpr size_t kLongestLine = 1000;
  // The log file turns over at this size, keeping kKeptFiles older ones beside it.
  static constexpr size_t kFileBytes = 2 * 1024 * 1024;
  static constexpr size_t kKeptFiles = 3;

  // Writes one line, cut to kLongestLine.
  static void Write(LogLevel level, std::string_view text);
  // `text` cut to kExcerptBytes (on a character boundary) with its full size noted, for values
  // from the store or the player that go into a log line.
  static std::string Excerpt(std::string_view text, size_t keep = kExcerptBytes);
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

  // Adds flintvale.log in `folder` as a second destination (instead of an earlier folder's),
  // turned over at kFileBytes.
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
