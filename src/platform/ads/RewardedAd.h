#pragma once
// A rewarded advertisement as an ad network hands it out: loaded once, shown once, its events
// reported on the network's own thread.

#include <functional>
#include <string>

namespace fv {

// One rewarded advertisement. Set the event slots before LoadAd: the network calls them on
// its own thread, so they must only hand work over, never touch game state.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(const std::string& error)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  // Starts loading; one of OnAdLoaded or OnAdFailedToLoad follows.
  virtual void LoadAd() = 0;
  // Loaded and not shown yet.
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advertisement; nothing otherwise.
  virtual void Show() = 0;
  // No event of this advertisement is reported after this returns.
  virtual void Destroy() = 0;
};

}  // namespace fv
