#pragma once
// A full-screen advertisement between moments of play, without a reward.

#include <functional>

namespace fv {

// One interstitial. Its event slots are called on the network's own thread.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void()> OnAdClosed;

  virtual void LoadAd() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

}  // namespace fv
