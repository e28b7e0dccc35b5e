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

  // 0 when every command passed; 1 with "line N: what failed" in `error` otherwise. With a
  // `trace`, "line N done" is written and flushed there as each command completes, so a tool
  // that kills the game knows which changes were acknowledged.
  int Run(const Scenario& scenario, std::string* error, std::ostream* trace = nullptr);
  // One command; false with the reason (without the line prefix).
  bool Execute(const ScenarioCommand& command, std::string* error);

  // Canvas units (origin at the centre, 1920 high) to screen pixels (origin lower-left).
  static Vector2 CanvasToScreen(Vector2 canvas, int screenWidth, int screenHeight);
  // Whether `actual` satisfies an expect line; `found` gets the value as the report shows it.
  static bool Compare(const ScenarioCommand& expect, const std::optional<StoredValue>& actual,
                      std::string* found);

 private:
  ScenarioHost& host_;
};

}  // namespace fv
