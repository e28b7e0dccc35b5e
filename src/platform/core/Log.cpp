#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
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
    state.logger->flush_on(spdlog::level::info);
  }
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.capturing) s.captured.push_back({level, std::string(text)});
  s.logger->log(ToSpd(level), "{}", text);
}

void Log::WarnOnce(const std::string& key, std::string_view text) {
  {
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
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(folder + "/flintvale.log");
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.logger->sinks().push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    s.logger->warn("cannot write the log file in {}: {}", folder, e.what());
  }
}

void Log::SetConsoleLevel(LogLevel level) {
  State().console->set_level(ToSpd(level));
}

void Log::StartCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.captured.clear();
  s.onceKeys.clear();
}

const std::vector<LogLine>& Log::Captured() { return State().captured; }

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
