#pragma once
// The desktop's ad network: advertisements load after a delay on a thread of its own, fail as
// the settings ask, and show as a card in the window.

#include <memory>
#include <string>

#include "platform/ads/AdEventThread.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"

namespace fv {

// Behaves as a phone's ad network does towards the game: every event comes from its own
// thread, in the order the network would report it.
class SimulatedAdNetwork : public AdNetwork {
 public:
  static constexpr double kLoadSeconds = 1.0;

  explicit SimulatedAdNetwork(const AdSettings& settings);
  ~SimulatedAdNetwork() override;

  std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override;
  std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position) override;

  const AdSettings& settings() const { return settings_; }
  AdEventThread& thread() { return thread_; }
  // Whether the next rewarded load is one of those set to fail; counts it.
  bool TakeFailure();
  // Rewarded loads started so far.
  int rewardedLoads() const { return rewardedLoads_; }
  // The next `count` rewarded loads fail, as a network without fill for a while would.
  void FailNextLoads(int count) { failuresLeft_ = count; }

 private:
  AdSettings settings_;
  int rewardedLoads_ = 0;
  int failuresLeft_ = 0;
  AdEventThread thread_;
};

}  // namespace fv
