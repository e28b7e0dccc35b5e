#pragma once
// How the simulated ad network behaves, from the command line's --ads.

#include <optional>
#include <string>

namespace fv {

// Who sits in front of a shown advertisement.
enum class AdViewer {
  // A person in a window: the card waits for a tap on its close button.
  Person,
  // Watches to the end, then closes (headless runs).
  WatchToEnd,
  // Closes before the reward is earned.
  CloseEarly,
};

// One setting for the whole process; restarts keep it, as a device keeps its ad account.
struct AdSettings {
  // "off": the game shows no advertisements and grants their purposes at once.
  bool advertisingOff = false;
  // This many rewarded loads fail before the first one succeeds.
  int failFirstLoads = 0;
  AdViewer viewer = AdViewer::Person;
  // Headless: the network's delays follow the frames' virtual time and its events arrive in a
  // fixed order; in a window they follow the real clock.
  bool virtualClock = true;

  // Reads "sim", "off", "skip" or "fail:N" (empty reads as "sim"); nothing for anything else.
  // `headless` decides the clock and whether a sim viewer watches by itself.
  static std::optional<AdSettings> Parse(const std::string& mode, bool headless);

  static const AdSettings& Current();
  static void Set(const AdSettings& settings);
};

}  // namespace fv
