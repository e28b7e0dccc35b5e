#pragma once
// The game as the simulator's bot plays it: every call goes through to the running game, and
// the game time it takes is counted, so a row can be written at each game minute whether the
// game was running or closed in between.

#include <cstdint>
#include <functional>

#include "platform/app/ScenarioHost.h"

namespace flint {

// A scenario host that hears each game minute pass.
class MinuteClock : public fv::ScenarioHost {
 public:
  // `onMinute(minute, open)` runs as each minute is reached, from minute 0; `open` says whether
  // the game was running through it.
  MinuteClock(fv::ScenarioHost& game, std::function<void(int64_t minute, bool open)> onMinute);

  // Game seconds since the run began, the closed time between visits included.
  double seconds() const;
  // Writes the minutes up to `minute` that have not been written, with the state as it is.
  void WriteUpTo(int64_t minute);

  void RunFrames(double seconds) override;
  void RunFrame() override;
  std::optional<fv::StoredValue> StoreRead(const std::string& key) override;
  bool StoreWriteInt(const std::string& key, int32_t value, std::string* error) override;
  bool StoreWriteText(const std::string& key, const std::string& value,
                      std::string* error) override;
  bool StoreDelete(const std::string& key, std::string* error) override;
  bool Restart(double clockSeconds, std::string* error) override;
  bool Screenshot(const std::string& file, std::string* error) override;
  bool ScreenPointOf(const std::string& name, fv::Vector2* screen, std::string* error) override;
  bool TextOf(const std::string& name, std::string* text, std::string* error) override;
  bool CheckInvariants(std::string* error) override;
  std::optional<std::vector<std::string>> SoundsPlayed() override;

 private:
  // Frames are counted whole, as the driver runs them, so minutes never drift.
  void Pass(int64_t frames, bool open);

  fv::ScenarioHost& game_;
  std::function<void(int64_t, bool)> onMinute_;
  int64_t frames_ = 0;
  int64_t nextMinute_ = 0;
};

}  // namespace flint
