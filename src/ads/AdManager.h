#pragma once
// The game's only contact with the ad network: one rewarded advertisement kept loaded, shown
// for a purpose and paid through the routing; interstitials and a banner on request.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ads/MainThreadQueue.h"
#include "foundation/AdType.h"
#include "foundation/Singleton.h"

namespace fv {
class BannerView;
class InterstitialAd;
class RewardedAd;
}  // namespace fv

namespace flint {

// Raised on the bus when the player has earned a rewarded advertisement's reward.
struct RewardedAdEarnedEvent {};

// Survives scene loads: the first copy serves the whole run and later copies remove
// themselves. Every event of the network reaches it through the main-thread queue, so its
// state is only ever touched on the main thread.
class AdManager : public Singleton<AdManager> {
 public:
  // Consecutive failed loads wait this many seconds times their count, up to the cap.
  static constexpr float kRetryStepSeconds = 5.0f;
  static constexpr int kMaxRequestCount = 60;  // 300 s
  // Every this many calls of AddReadyAdCount shows an interstitial.
  static constexpr int kReadyAdsPerInterstitial = 3;
  // The outcome of a rewarded advertisement closed before its reward.
  static constexpr const char* kNoReward = "Null";

  const char* TypeName() const override { return "AdManager"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Shows the loaded rewarded advertisement for `value`, whose purpose is paid once it has been
  // watched; with advertising off the purpose is paid in the next frame without one.
  void ShowRewardAd(AdType value);
  // The same for a purpose of a module's own, by the name the module claims it by: the outcome
  // is that name, paid by that module.
  void ShowRewardAd(const std::string& purpose);
  // Loads an interstitial and shows it as soon as it has loaded.
  void ShowInterstitialAd();
  // Enables the watch buttons while a rewarded advertisement is ready, else shows their spinners.
  void RewardIsLoaded();
  // Runs `action(param)` on the main thread in the next frame, or once `time` seconds of game
  // time have passed. Any thread may queue with no delay; delays are for the main thread.
  void QueueOnMainThread(MainThreadQueue::Action action, std::any param, float time = 0);

  void RequestBannerAd();
  void ShowBannerView();
  void HideBannerView();
  // Shows an interstitial on every third call.
  void AddReadyAdCount();
  bool AdIsLoaded() const;
  void DestroyInterstitialAd();
  // Replaces the rewarded advertisement by a new one and starts loading it.
  void RequestAndLoadRewardedAd();

  // Advertising off: purposes are paid at once and the watch buttons are left as laid out.
  bool isNoAd = false;
  std::shared_ptr<fv::BannerView> bannerView;
  std::shared_ptr<fv::InterstitialAd> interstitialAd;
  std::shared_ptr<fv::RewardedAd> rewardedAd;
  AdType adType = AdType::Replenish;
  // Of the advertisement shown last: kNoReward until its reward is earned, then the purpose's
  // name; back to kNoReward once paid.
  std::string status = kNoReward;
  int readyAdCount = 0;
  static inline bool isAlready = false;
  int requestCount = 0;

 private:
  // A shown advertisement waits for both its earned and its closed, which a network may report
  // in either order, and is paid once when it has both.
  struct ShownAd {
    std::shared_ptr<fv::RewardedAd> ad;
    std::string purpose;
    std::string status = kNoReward;
    bool closed = false;
  };

  void HandleRewardedAdLoaded(const fv::RewardedAd* ad);
  void HandleRewardFailedToLoad(const fv::RewardedAd* ad);
  void HandleRewardedAdOpening(const fv::RewardedAd* ad);
  void HandleShowResult(const fv::RewardedAd* ad);
  void HandleRewardedAdClosed(const fv::RewardedAd* ad);
  // The retry wait after a failed load.
  void RewardIsLoad();
  // Music back on after an advertisement, if the player has it on.
  void ResumeMusic();
  // Pays `purpose` (its name) and forgets the advertisement's outcome.
  void Settle(const std::string& purpose);
  ShownAd* FindShown(const fv::RewardedAd* ad);
  // Queues a handler of the network's events, called with the advertisement that reported.
  template <class T, class Handler>
  std::function<void()> Relay(Handler handler, const T* ad);
  bool InLoadingScene() const;

  bool owner_ = false;
  bool rewardedShown_ = false;  // the current rewarded advertisement has been shown
  std::vector<ShownAd> shown_;
  std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
};

}  // namespace flint
