#pragma once
// What a scenario's play has reached in the village: the areas the camera came to rest on and
// the panels that were shown, so random play can prove it went everywhere.

#include <vector>

#include "platform/app/ScenarioHost.h"

namespace flint {

// Kept for the whole run of the program, restarts included; only scenario runs look.
class PlayReach {
 public:
  // Looks at the running scene once (after a frame).
  static void Observe();
  // "areas" (the five of the navigation bar) and "panels" (every panel of the village but the
  // main screen), each with what was reached and all there are.
  static std::vector<fv::ReachedKind> Report();
  // Forgets everything (tests).
  static void Reset();
};

}  // namespace flint
