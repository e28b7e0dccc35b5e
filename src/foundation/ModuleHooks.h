#pragma once
// Calls into modules that may not be part of the build yet (the tutorial, the ad service, the
// tasks, the lucky chest). Each module fills its entry when it is created and clears it when it
// goes; until then a call does nothing, exactly as a call through a missing single instance.

#include <functional>
#include <string>

namespace flint {

class ModuleHooks {
 public:
  // Whether this build lays out the tutorial. Without it a new village starts as the tutorial
  // would leave it (see GameManager::Awake).
  static inline bool tutorialInBuild = false;
  // The tutorial's "advance on this event".
  static inline std::function<void(const std::string&)> nextStep;
  // The ad service's interstitial request.
  static inline std::function<void()> showInterstitialAd;
  // The ad service's rewarded request by AdType value.
  static inline std::function<void(int)> showRewardAd;
  // The task manager's progress report by TaskType value.
  static inline std::function<void(int, int)> addTaskProgress;
  // The main screen's lucky-chest tick.
  static inline std::function<void()> showLuckyChest;

  static void NextStep(const std::string& eventName) {
    if (nextStep) nextStep(eventName);
  }
  static void ShowInterstitialAd() {
    if (showInterstitialAd) showInterstitialAd();
  }
  static void ShowRewardAd(int adType) {
    if (showRewardAd) showRewardAd(adType);
  }
  static void AddTaskProgress(int taskType, int amount) {
    if (addTaskProgress) addTaskProgress(taskType, amount);
  }
  static void ShowLuckyChest() {
    if (showLuckyChest) showLuckyChest();
  }
  // Forgets every entry (a scene change or restart).
  static void Clear() {
    nextStep = nullptr;
    showInterstitialAd = nullptr;
    showRewardAd = nullptr;
    addTaskProgress = nullptr;
    showLuckyChest = nullptr;
  }
};

}  // namespace flint
