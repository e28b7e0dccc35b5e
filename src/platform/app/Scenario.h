#pragma once
// A scenario script: one command a line, read once before anything runs so a typo on line 40
// is reported before line 1 has touched the data folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

// One parsed scenario line.
struct ScenarioCommand {
  enum class Kind {
    Wait,
    Tap,
    Down,
    Move,
    Up,
    Restart,
    SetInt,
    SetText,
    Delete,
    Expect,
    ExpectText,
    ExpectActive,
    ExpectSound,
    ExpectVibrations,
    Screenshot,
    TryTap,
    ExpectInvariants,
    Key,
    ReportReached,
    ExpectReached,
  };
  // The comparison of an `expect` line.
  enum class Op { Equal, NotEqual, Less, Greater, Absent };

  Kind kind = Kind::Wait;
  int line = 0;
  // Store key, object name, file name, or the kind of an expect-reached.
  std::string name;
  // Text to store or to compare with; for an expect, the value as written.
  std::string text;
  // wait/restart seconds, or the number of an expect.
  double seconds = 0;
  // The number of a `set`, the KeyCode of a `key`, or the count of an `expect-vibrations`.
  int32_t intValue = 0;
  // Canvas coordinates of down/move/up.
  Vector2 point{};
  Op op = Op::Equal;
  // The expected value was written as a number (not quoted).
  bool valueIsNumber = false;
  // expect-active true/false.
  bool active = false;
};

// A parsed scenario file.
class Scenario {
 public:
  // The longest `wait` or `restart +S`: ten years of play, already days of headless frames.
  static constexpr double kLongestWaitSeconds = 10 * 365.25 * 24 * 3600;
  // The largest scenario file read; a real one is a few kilobytes.
  static constexpr uintmax_t kLargestFileBytes = 1 << 20;

  // Parses a whole script. On the first bad line gives false and "line N: what is wrong".
  static bool Parse(std::string_view source, Scenario& out, std::string* error);
  // Reads and parses a file; a missing file, a folder, a device and a file beyond
  // kLargestFileBytes are errors naming the path.
  static bool Load(const std::string& path, Scenario& out, std::string* error);

  const std::vector<ScenarioCommand>& commands() const { return commands_; }
  // The scene named by a "# scene: NAME" first line, else empty.
  const std::string& sceneName() const { return sceneName_; }
  // The wall clock at start from a "# clock: 2026-12-22T09:00:00" line among the comments above
  // the first command, else empty; --clock on the command line wins over it.
  const std::string& clock() const { return clock_; }
  // The ad simulation from a "# ads: MODE" line among those comments, else empty; --ads wins.
  const std::string& ads() const { return ads_; }

 private:
  std::vector<ScenarioCommand> commands_;
  std::string sceneName_;
  std::string clock_;
  std::string ads_;
};

// Writes a stored value as a scenario would spell it: integers bare, text quoted.
std::string QuoteScenarioText(std::string_view text);

}  // namespace fv
