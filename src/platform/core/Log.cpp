/*
 * Sends log lines to the console, to an optional rotating file and, during a capture, to a list
 * that can be searched. Write is the common path: it shortens the text, then records and logs it
 * under one mutex. WarnOnce filters by key before calling Write. The shared state is built on
 * first use, so logging needs no setup call.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <unordered_set>

namespace fv {
namespace {

struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
  std::shared_ptr<spdlog::sinks::sink> file;
  std::unordered_set<std::string> onceKeys;
  bool capturing = false;
  std::vector<LogLine> captured;
};

LogState& State() {
  static LogState state;
  if (!state.logger) {
    state.console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    state.logger = std::make_shared<spdlog::logger>("flintvale", state.console);
    state.logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    state.logger->set_level(spdlog::level::info);
    // Flush at the lowest level that is logged, so each accepted line is written out at once.
    state.logger->flush_on(spdlog::level::info);
  }
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

std::string Log::Excerpt(std::string_view text, size_t keep) {
  if (text.size() <= keep) return std::string(text);
  // With keep 5, "abcdéf" is 7 bytes and byte 5 is the second half of é, so the cut moves back to
  // 4 and gives "abcd… (7 bytes)".
  size_t cut = keep;
  // Back to the start of a UTF-8 character, so the excerpt stays valid text.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}… ({} bytes)", text.substr(0, cut), text.size());
}

void Log::Write(LogLevel level, std::string_view text) {
  const std::string line = Excerpt(text, kLongestLine);
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.capturing) s.captured.push_back({level, line});
  // The text is passed as an argument, so braces inside it are not read as format fields.
  s.logger->log(ToSpd(level), "{}", line);
}

void Log::WarnOnce(const std::string& key, std::string_view text) {
  {
    // The inner scope releases the mutex before Write takes it again; it is not recursive, so
    // holding it would deadlock.
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.onceKeys.insert(key).second) return;
  }
  Write(LogLevel::Warning, text);
}

void Log::OpenFile(const std::string& folder) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  try {
    // Opening throws on failure before the sinks are touched, so an earlier log file stays in use.
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(folder + "/flintvale.log",
                                                                       kFileBytes, kKeptFiles);
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    auto& sinks = s.logger->sinks();
    // Drop the previous file sink, or each line would go to both files.
    if (s.file) std::erase(sinks, s.file);
    sinks.push_back(file);
    s.file = file;
  } catch (const spdlog::spdlog_ex& e) {
    // Goes to the logger directly because Write would lock the mutex already held here.
    s.logger->warn("cannot write the log file in {}: {}", folder, e.what());
  }
}

void Log::SetConsoleLevel(LogLevel level) {
  // Limits the console sink alone: at Warning, info lines still reach the file and the capture.
  State().console->set_level(ToSpd(level));
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
  // Forget the keys too, so a warning already given before the capture can appear in it.
  s.onceKeys.clear();
}

const std::vector<LogLine>& Log::Captured() {
  // A reference to the live list, which the next StartCapture or StopCapture empties.
  return State().captured;
}

void Log::StopCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
  s.captured.clear();
}

bool Log::CapturedContains(LogLevel level, std::string_view fragment) {
  for (const LogLine& line : State().captured)
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace fv
