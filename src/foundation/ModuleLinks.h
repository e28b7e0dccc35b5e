#pragma once
// Calls into modules that may not be part of the build yet. A module fills its links when it is
// created or laid out; until then a call does nothing, exactly as a call through a missing single
// instance. Once a module lands, its callers call it directly and its links go from here.

#include <array>
#include <functional>
#include <map>
#include <string>

#include "foundation/AdType.h"
#include "foundation/ModuleType.h"

namespace flint {

class Building;
class NPC;

class ModuleLinks {
 public:
  // Tutorial: advance on this event.
  static inline std::function<void(const std::string&)> nextStep;
  // Tutorial: the event its current step waits for; empty when no step waits.
  static inline std::function<std::string()> guideEvent;
  // Tutorial: opens at a first start, when no "Guide" key is stored.
  static inline std::function<void()> openGuide;
  // Tutorial: a second after a navigation tap; filled only while the tutorial runs.
  static inline std::function<void()> guideToPlant;
  // Ad service: shows an interstitial.
  static inline std::function<void()> showInterstitialAd;
  // Ad service: shows a rewarded ad whose reward goes back to the purpose that asked.
  static inline std::function<void(AdType)> showRewardAd;
  // Offline earnings: the check at start that also starts the 60-second cycle.
  static inline std::function<void()> openOffline;
  // Game manager: starts the 60-second cycle: when the tutorial ends, and from the main screen
  // while offline earnings are not built (the interface sits below the economy).
  static inline std::function<void()> beginCycle;
  // Main screen's lucky chest: one tick of its counter.
  static inline std::function<void()> showLuckyChest;
  // Lucky chest's panel: opens it (the main screen sits below the rewards module).
  static inline std::function<void()> openBoxPanel;
  // What a watched rewarded ad pays, by purpose; the module that asked for it fills its own.
  static inline std::array<std::function<void()>, kAdTypeCount> onAdRewarded;
  // Warehouse panel: opens it.
  static inline std::function<void()> openWarehouse;
  // Daily check-in panel: opens it.
  static inline std::function<void()> openSignIn;
  // Task panel: opens it (the main screen sits below the rewards module).
  static inline std::function<void()> openTask;
  // Seed seeker panel: opens it (signs and the seed choice sit below farming).
  static inline std::function<void()> openSeeker;
  // Hunting game: starts it from its sign.
  static inline std::function<void()> startHunting;
  // Fishing game: starts it from its sign.
  static inline std::function<void()> startFishing;
  // Food choice panel: opens it for a worker.
  static inline std::function<void(NPC*)> openSelectFood;
  // Food choice panel: closes it with the worker panel once a vitality advertisement paid out.
  static inline std::function<void()> closeSelectFood;
  // Farm, pen and harvest yard: what an upgrade of their building does to them, by module.
  static inline std::array<std::function<void(Building&)>, kModuleTypeCount> onBuildingUpgraded;
  // Tapped world objects whose owner is a module-wide service, by tag ("Wood", "Home",
  // "Husbandry", "Pot").
  static inline std::map<std::string, std::function<void()>> serviceActions;

  // The upgrade link of the module `type`.
  static std::function<void(Building&)>& OnBuildingUpgraded(ModuleType type) {
    return onBuildingUpgraded[static_cast<size_t>(type)];
  }

  // The reward link of the purpose `type`.
  static std::function<void()>& OnAdRewarded(AdType type) {
    return onAdRewarded[static_cast<size_t>(type)];
  }

  // Calls `link` when it is filled.
  static void Call(const std::function<void()>& link) {
    if (link) link();
  }
  static void NextStep(const std::string& eventName) {
    if (nextStep) nextStep(eventName);
  }
  static std::string GuideEvent() { return guideEvent ? guideEvent() : std::string(); }
  static void ShowRewardAd(AdType adType) {
    if (showRewardAd) showRewardAd(adType);
  }
  static void ShowInterstitialAd() { Call(showInterstitialAd); }
  static void ShowLuckyChest() { Call(showLuckyChest); }

  // Empties every link, so nothing points into a scene or test that has gone. Every build of
  // Main and every test fixture runs it, so a manager kept across scene loads must fill its links
  // from the scene it serves, not only from its own Awake.
  static void Reset() {
    nextStep = nullptr;
    guideEvent = nullptr;
    openGuide = nullptr;
    guideToPlant = nullptr;
    showInterstitialAd = nullptr;
    showRewardAd = nullptr;
    openOffline = nullptr;
    beginCycle = nullptr;
    showLuckyChest = nullptr;
    openBoxPanel = nullptr;
    onAdRewarded = {};
    openWarehouse = nullptr;
    openSignIn = nullptr;
    openTask = nullptr;
    openSeeker = nullptr;
    startHunting = nullptr;
    startFishing = nullptr;
    openSelectFood = nullptr;
    closeSelectFood = nullptr;
    onBuildingUpgraded = {};
    serviceActions.clear();
  }
};

}  // namespace flint
