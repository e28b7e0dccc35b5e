#pragma once
// Plays a parsed scenario against the running game.

#include <ostream>
#include <string>

#include "platform/app/Scenario.h"
#include "platform/app/ScenarioHost.h"

namespace fv {

// Runs commands in order and stops at the first that fails.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(ScenarioHost& host) : host_(host) {}

  // 0 when every command passed; 1 with "line N: what failed" in `error` otherwise (also when
  // a leading store write failed). Commands already applied by ApplyLeadingStoreWrites are not
  // run again.
  int Run(const Scenario& scenario, std::string* error);
  // Runs the store writes (`set`, `delete`) that open the scenario, before its first scene is
  // loaded: they are the data the game starts on, as a player's earlier play would have left it.
  void ApplyLeadingStoreWrites(const Scenario& scenario);
  // With a trace, "line N done" is written and flushed there as each command completes, so a
  // tool that kills the game knows which changes were acknowledged.
  void SetTrace(std::ostream* trace) { trace_ = trace; }
  // Where report-reached writes; standard output unless set.
  void SetReport(std::ostream* report) { report_ = report; }
  // One command; false with the reason (without the line prefix).
  bool Execute(const ScenarioCommand& command, std::string* error);

  // Canvas units (origin at the centre, 1920 high) to screen pixels (origin lower-left).
  static Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight);
  // Whether `actual` satisfies an expect line; `found` gets the value as the report shows it.
  static bool Compare(const ScenarioCommand& expect, const std::optional<StoredValue>& actual,
                      std::string* found);

  // The game the commands go to, for a player that looks before it taps.
  ScenarioHost& host() const { return host_; }

 private:
  ScenarioHost& host_;
  size_t next_ = 0;           // where the next Run starts: past the writes already applied
  std::string leadingError_;  // a leading write that failed, reported by the next Run
  std::ostream* trace_ = nullptr;
  std::ostream* report_ = nullptr;
};

}  // namespace fv
