#pragma once
// Random play for finding crashes and broken state: a scenario of taps, drags, waits and
// restarts over the objects a scene lists, the same script for the same seed.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace fv::monkey {

// One object of a scene listing, by the path a scenario names it with ("Canvas/Panel/Close").
struct ListedObject {
  std::string path;
  bool active = true;
  // It has a button or a collider, so a tap on it is likely to do something.
  bool reactive = false;
};

// How much play to write and over what screen.
struct MonkeyOptions {
  uint64_t seed = 1;
  int steps = 120;
  std::string scene = "Main";
  // The canvas is 1920 units high; its width follows the window (1080 at 540x960).
  float canvasWidth = 1080;
  // Scenario lines the round starts with, before any random play: the store writes that set
  // up the village it plays in.
  std::string prelude;
  // Names of objects a player taps far more often than the rest (the navigation bar), matched
  // against the last part of each listed path.
  std::vector<std::string> favoured;
  // An object a player taps once it shows after each restart (the welcome-back panel's button).
  std::string afterRestart;
  // Kinds of the game's reach tally (report-reached) that the round must reach whole.
  std::vector<std::string> mustReach;
};

// Reads listings and writes scripts; holds no state between calls.
class MonkeyScript {
 public:
  // The objects of a `flintvale --list-objects` listing. Objects whose name holds a '/' cannot
  // be named by a path, so they and their children are left out.
  static std::vector<ListedObject> ReadListing(std::istream& in);
  // A whole scenario: a header, the prelude, `steps` random actions, and the invariants checked
  // before each restart and at the end, then what the play reached, which must include all of
  // each kind in `mustReach`. Screenshots go where the player's --shots points.
  static std::string Generate(const std::vector<ListedObject>& objects,
                              const MonkeyOptions& options);
};

}  // namespace fv::monkey
