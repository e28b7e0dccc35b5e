#pragma once
// The full-screen card the simulated network shows as an advertisement: a short countdown, then
// a close button. Closing a rewarded card before its countdown ends earns nothing.

#include <functional>
#include <string>

#include "platform/ads/AdSettings.h"
#include "platform/core/Component.h"

namespace fv {

class Button;
class Text;
class GameObject;
class Transform;

// Runs on the main thread like every component; it tells its network what the viewer did
// through the callbacks, and the network reports that on its own thread.
class AdCard : public Component {
 public:
  static constexpr float kRewardedSeconds = 5.0f;      // countdown before a reward is earned
  static constexpr float kInterstitialSeconds = 3.0f;  // countdown before an interstitial closes
  static constexpr float kViewerCloseSeconds = 1.0f;   // a simulated viewer's pause before closing
  static constexpr int kSortingOrder = 1000;           // above every canvas of the game
  static constexpr float kWindowWidth = 900.0f;        // canvas units
  static constexpr float kSideMargin = 20.0f;          // canvas units kept free on a narrow screen

  const char* TypeName() const override { return "AdCard"; }

  // Builds a card over everything and starts its countdown. `onEarned` is called once when a
  // rewarded card's countdown ends; `onClosed` once when it closes, however that happens.
  static AdCard* Open(bool rewarded, AdViewer viewer, std::function<void()> onEarned,
                      std::function<void()> onClosed);

  void Update() override;
  // The viewer's close: early on a rewarded card, no reward.
  void Close();

  bool rewarded() const { return rewarded_; }
  bool earned() const { return earned_; }
  float remaining() const { return remaining_; }

 private:
  void ShowCountdown();
  void FitWidth();
  void EndCountdown();

  bool rewarded_ = false;
  bool earned_ = false;
  bool closed_ = false;
  AdViewer viewer_ = AdViewer::Person;
  float remaining_ = 0;
  float viewerClock_ = 0;
  int shownSeconds_ = -1;
  std::function<void()> onEarned_;
  std::function<void()> onClosed_;
  Transform* window_ = nullptr;
  Text* countdown_ = nullptr;
  GameObject* skip_ = nullptr;
  GameObject* close_ = nullptr;
};

}  // namespace fv
