#pragma once
// The ad service as the game keeps it, over a network whose advertisements never load: a
// feature's request is only recorded (the service's adType), an interstitial only counted, and
// nothing is ever paid unless the test pays the purpose through its module.

#include <memory>
#include <optional>
#include <string>

#include "ads/AdManager.h"
#include "foundation/AdType.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace flint::testing {

class QuietAds : public fv::AdNetwork {
 public:
  // Puts the network in place and keeps the service in the scene that survives loads, as the
  // loading scene does. A service the scene made already takes its advertisements from this
  // network from now on.
  static QuietAds& Start() {
    auto owned = std::make_unique<QuietAds>();
    QuietAds& net = *owned;
    AdManager* kept = AdManager::isAlready ? AdManager::Existing() : nullptr;
    // Its advertisements come from the network about to go: none may report after it.
    if (kept && kept->rewardedAd) kept->rewardedAd->Destroy();
    if (kept) kept->DestroyInterstitialAd();
    fv::AdNetwork::Use(std::move(owned));
    if (kept) {
      kept->RequestAndLoadRewardedAd();
    } else {
      fv::BuildBatch batch(fv::SceneManager::PersistentScene());
      fv::SceneManager::PersistentScene().CreateObject("AdManager")->AddComponent<AdManager>();
    }
    net.Forget();
    return net;
  }

  // The purpose asked for since the last Forget, or none.
  std::optional<AdType> Asked() const {
    AdManager* ads = AdManager::Existing();
    if (!ads || ads->adType == kNothing) return std::nullopt;
    return ads->adType;
  }
  // Forgets the last purpose asked for.
  void Forget() const {
    if (AdManager* ads = AdManager::Existing()) ads->adType = kNothing;
  }
  int interstitials() const { return interstitials_; }

  std::shared_ptr<fv::RewardedAd> CreateRewardedAd(const std::string&) override {
    return std::make_shared<Never>();
  }
  std::shared_ptr<fv::InterstitialAd> CreateInterstitialAd(const std::string&) override {
    ++interstitials_;
    return std::make_shared<NeverInterstitial>();
  }
  std::shared_ptr<fv::BannerView> CreateBannerView(const std::string&, fv::AdSize,
                                                   fv::AdPosition) override {
    return nullptr;
  }

 private:
  // A value no purpose has: what adType holds while nothing has been asked for.
  static constexpr AdType kNothing = static_cast<AdType>(-1);

  struct Never : fv::RewardedAd {
    void LoadAd() override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
  };
  struct NeverInterstitial : fv::InterstitialAd {
    void LoadAd() override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}
  };
  int interstitials_ = 0;
};

}  // namespace flint::testing
