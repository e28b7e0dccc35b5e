/*
 * Stands between a scenario and the game it drives, counting the frames that pass and calling
 * `onMinute` once for each game minute in turn. RunFrames and Restart both go through Pass, which
 * splits a stretch of time at the minute marks; RunFrame does the same for a single frame.
 * `frames_` is the time so far and `nextMinute_` the first minute not yet reported. The other
 * calls go straight to the game and take no time.
 */
#include "sim/MinuteClock.h"

#include <cmath>

#include "platform/app/HeadlessDriver.h"

namespace flint {
namespace {

// Holds for 60 frames a second, so it has to agree with HeadlessDriver::kFrameSeconds.
constexpr int64_t kFramesPerMinute = 3600;

// Rounds to the nearest frame, so a division that lands just under a whole number loses none; zero
// or negative time gives 0.
int64_t FramesIn(double seconds) {
  return seconds > 0 ? std::llround(seconds / fv::HeadlessDriver::kFrameSeconds) : 0;
}

}  // namespace

MinuteClock::MinuteClock(fv::ScenarioHost& game,
                         std::function<void(int64_t minute, bool open)> onMinute)
    : game_(game), onMinute_(std::move(onMinute)) {}

double MinuteClock::seconds() const {
  return static_cast<double>(frames_) * fv::HeadlessDriver::kFrameSeconds;
}

// Reports minutes without running the game or moving `frames_`. Pass will not report them again,
// and a minute already reported does nothing.
void MinuteClock::WriteUpTo(int64_t minute) {
  while (nextMinute_ <= minute) onMinute_(nextMinute_++, true);
}

void MinuteClock::Pass(int64_t frames, bool open) {
  // Minute 0 is the state before anything ran.
  if (nextMinute_ == 0) onMinute_(nextMinute_++, true);
  while (frames > 0) {
    // With 3500 frames gone and 200 to pass, the first step is 100 and reports minute 1 at 3600;
    // the second runs the other 100. The callback thus sees the game exactly at the mark.
    const int64_t toMinute = nextMinute_ * kFramesPerMinute - frames_;
    const int64_t step = std::min(frames, toMinute);
    if (open) game_.RunFrames(static_cast<double>(step) * fv::HeadlessDriver::kFrameSeconds);
    frames_ += step;
    frames -= step;
    if (frames_ == nextMinute_ * kFramesPerMinute) onMinute_(nextMinute_++, open);
  }
}

void MinuteClock::RunFrames(double seconds) {
  Pass(FramesIn(seconds), true);
}

// Keeps the same count as Pass, but through the game's own single-frame call.
void MinuteClock::RunFrame() {
  if (nextMinute_ == 0) onMinute_(nextMinute_++, true);
  game_.RunFrame();
  ++frames_;
  if (frames_ == nextMinute_ * kFramesPerMinute) onMinute_(nextMinute_++, true);
}

std::optional<fv::StoredValue> MinuteClock::StoreRead(const std::string& key) {
  return game_.StoreRead(key);
}

bool MinuteClock::StoreWriteInt(const std::string& key, int32_t value, std::string* error) {
  return game_.StoreWriteInt(key, value, error);
}

bool MinuteClock::StoreWriteText(const std::string& key, const std::string& value,
                                 std::string* error) {
  return game_.StoreWriteText(key, value, error);
}

bool MinuteClock::StoreDelete(const std::string& key, std::string* error) {
  return game_.StoreDelete(key, error);
}

bool MinuteClock::Restart(double clockSeconds, std::string* error) {
  // While the game is closed nothing changes, so the minutes away are the state as it was left.
  // The store is the same either side of the quit, so they are written before it.
  Pass(FramesIn(clockSeconds), false);
  return game_.Restart(clockSeconds, error);
}

bool MinuteClock::Screenshot(const std::string& file, std::string* error) {
  return game_.Screenshot(file, error);
}

bool MinuteClock::ScreenPointOf(const std::string& name, fv::Vector2* screen, std::string* error) {
  return game_.ScreenPointOf(name, screen, error);
}

bool MinuteClock::TextOf(const std::string& name, std::string* text, std::string* error) {
  return game_.TextOf(name, text, error);
}

bool MinuteClock::CheckInvariants(std::string* error) {
  return game_.CheckInvariants(error);
}

std::optional<std::vector<std::string>> MinuteClock::SoundsPlayed() {
  return game_.SoundsPlayed();
}

}  // namespace flint
