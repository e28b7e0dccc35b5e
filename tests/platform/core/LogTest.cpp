#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

// A stored value can be any size; what reaches the log is a short excerpt that stays valid
// UTF-8 and says how much there was.
TEST(LogTest, LongValuesAndLinesAreCut) {
  EXPECT_EQ(Log::Excerpt("Wood"), "Wood");
  const std::string stones = "石石石";  // three bytes each
  EXPECT_EQ(Log::Excerpt(stones, 4), "石… (9 bytes)");
  Log::StartCapture();
  Log::SetConsoleLevel(LogLevel::Error);
  Log::Warn("language {}", std::string(100000, 'x'));
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_LT(Log::Captured()[0].text.size(), Log::kLongestLine + 32);
  Log::StopCapture();
  Log::SetConsoleLevel(LogLevel::Info);
}

// The log file turns over instead of growing without bound.
TEST(LogTest, TheLogFileTurnsOverAtItsSize) {
  std::string templ = (fs::temp_directory_path() / "fvlog-XXXXXX").string();
  const std::string folder = mkdtemp(templ.data());
  Log::SetConsoleLevel(LogLevel::Error);
  Log::OpenFile(folder);
  const std::string line(900, 'w');
  const size_t lines = (Log::kKeptFiles + 2) * Log::kFileBytes / line.size();
  for (size_t i = 0; i < lines; ++i) Log::Info("{}", line);
  size_t files = 0;
  uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    ++files;
    bytes += e.file_size();
  }
  EXPECT_EQ(files, Log::kKeptFiles + 1);
  EXPECT_LE(bytes, (Log::kKeptFiles + 1) * (Log::kFileBytes + 1024));
  Log::SetConsoleLevel(LogLevel::Info);
  fs::remove_all(folder);
}

}  // namespace
