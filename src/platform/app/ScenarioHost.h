#pragma once
// What a scenario needs from the running game, so the runner can be driven by a test double as
// well as by the real application.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

// A value read from the store for an expect: an integer or a text.
struct StoredValue {
  bool isInt = false;
  int32_t intValue = 0;
  std::string text;
};

// One kind of place or thing play can reach ("areas", "panels"): what it has reached so far in
// this run, restarts included, and everything there is of that kind.
struct ReachedKind {
  std::string kind;
  std::vector<std::string> reached;
  std::vector<std::string> all;
};

// The running game as a scenario sees it. Every operation that can fail says why in `error`.
class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  // Runs frames for `seconds` of game time at the headless frame length.
  virtual void RunFrames(double seconds) = 0;
  // Runs exactly one frame.
  virtual void RunFrame() = 0;

  virtual std::optional<StoredValue> StoreRead(const std::string& key) = 0;
  // Store writes fail, saying why, when the change did not reach the disk.
  virtual bool StoreWriteInt(const std::string& key, int32_t value, std::string* error) = 0;
  virtual bool StoreWriteText(const std::string& key, const std::string& value,
                              std::string* error) = 0;
  virtual bool StoreDelete(const std::string& key, std::string* error) = 0;

  // Quits the game and starts it again on the same data, the wall clock moved on.
  virtual bool Restart(double clockSeconds, std::string* error) = 0;
  // Writes a PNG of the current frame.
  virtual bool Screenshot(const std::string& file, std::string* error) = 0;
  // Screen pixels (origin lower-left) of the centre of the active element or world object
  // named `name`; fails when it is missing, off screen, or covered: a press there would reach
  // some other element first ("covered by ..."), as it would a player's finger.
  virtual bool ScreenPointOf(const std::string& name, Vector2* screen, std::string* error) = 0;
  // The text shown by the text widget on `name` or its children.
  virtual bool TextOf(const std::string& name, std::string* text, std::string* error) = 0;
  // Checks what must hold whatever the player did: every stored record parses, and the game's
  // own rules (counts, ranges). False with every broken rule in `error`.
  virtual bool CheckInvariants(std::string* /*error*/) { return true; }
  // What play has reached so far, by kind; empty when the game keeps no such tally.
  virtual std::vector<ReachedKind> Reached() { return {}; }
  // The clip names played so far; nullopt when this build keeps no history.
  virtual std::optional<std::vector<std::string>> SoundsPlayed() { return std::nullopt; }
  // The vibrations sent since the start or the last restart; nullopt when none are counted.
  virtual std::optional<int> VibrationsPlayed() { return std::nullopt; }
};

}  // namespace fv
