#pragma once
// The ad network as the game sees it: what a phone build implements with its network's SDK.

#include <memory>
#include <string>

#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace fv {

// Makes advertisement handles for unit identifiers. Handles report their events on a thread
// of the network's own.
class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                       AdPosition position) = 0;

  // The process's network: a simulated one made from AdSettings::Current() on first use, and
  // made again after an engine reset, which ends the one before with its thread.
  static AdNetwork& Current();
  // Replaces the process's network (tests; a phone build's SDK).
  static void Use(std::unique_ptr<AdNetwork> network);
};

}  // namespace fv
