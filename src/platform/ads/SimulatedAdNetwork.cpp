/*
 * Plays an ad network inside the process: loads and reports become work items on the network's
 * event thread, while Show opens an AdCard whose callbacks post back to that thread. A full-screen
 * handle goes from Idle through Loading and Loaded to Shown, and its slots run under a lock that
 * Destroy also takes. Work items hold weak pointers, so a handle its owner has dropped gets no
 * more events. Handles refer to their network by plain reference and must not be used once it is
 * gone.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <atomic>
#include <mutex>

#include "platform/ads/AdCard.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fv {
namespace {

constexpr const char* kHookName = "ads.network";

// The event slots of one handle, called on the network's thread. Destroy waits for a call in
// progress, so once it returns no slot of the handle runs again.
class Events {
 public:
  template <class F>
  void Fire(F&& call) {
    // The slot runs with the lock held, which is what makes Destroy wait for it. The mutex is not
    // recursive, so a slot must not call LoadAd, Show or Destroy on its own handle.
    std::lock_guard guard(lock_);
    if (!destroyed_) call();
  }
  void Destroy() {
    std::lock_guard guard(lock_);
    destroyed_ = true;
  }
  bool destroyed() const {
    std::lock_guard guard(lock_);
    return destroyed_;
  }

 private:
  mutable std::mutex lock_;
  bool destroyed_ = false;
};

// Shown is final, so a handle is shown at most once; a failed load is the one way back to Idle.
enum class State { Idle, Loading, Loaded, Shown };

class SimRewardedAd : public RewardedAd, public std::enable_shared_from_this<SimRewardedAd> {
 public:
  explicit SimRewardedAd(SimulatedAdNetwork& network) : network_(network) {}

  void LoadAd() override {
    if (state_ != State::Idle || events_.destroyed()) return;
    state_ = State::Loading;
    // Drawn when the load starts, not when it ends, so the failures go to the loads in the order
    // they were started, whichever handles those belong to.
    const bool fail = network_.TakeFailure();
    std::weak_ptr<SimRewardedAd> weak = weak_from_this();
    network_.thread().Post(SimulatedAdNetwork::kLoadSeconds, [weak, fail] {
      if (auto self = weak.lock()) self->FinishLoad(fail);
    });
  }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    if (state_ != State::Loaded || events_.destroyed()) return;
    state_ = State::Shown;
    std::weak_ptr<SimRewardedAd> weak = weak_from_this();
    // Posted before the card opens, so the opening is queued ahead of anything the card reports.
    Post([](SimRewardedAd& ad) {
      if (ad.OnAdOpening) ad.OnAdOpening();
    });
    AdCard::Open(
        true, network_.settings().viewer,
        [weak] {
          if (auto self = weak.lock())
            self->Post([](SimRewardedAd& ad) {
              if (ad.OnUserEarnedReward) ad.OnUserEarnedReward();
            });
        },
        [weak] {
          if (auto self = weak.lock())
            self->Post([](SimRewardedAd& ad) {
              if (ad.OnAdClosed) ad.OnAdClosed();
            });
        });
  }
  void Destroy() override { events_.Destroy(); }

 private:
  // Reports on the network's thread, after what was reported before.
  template <class F>
  void Post(F call) {
    std::weak_ptr<SimRewardedAd> weak = weak_from_this();
    // On the virtual clock, reports posted between two advances share one due time, and the event
    // thread then runs them in posting order.
    network_.thread().Post(0, [weak, call] {
      if (auto self = weak.lock()) self->events_.Fire([&] { call(*self); });
    });
  }
  void FinishLoad(bool fail) {
    // The state changes before the slot is called, so a slot asking IsLoaded gets the new answer.
    // After Destroy the whole block is skipped and the state stays Loading. A failure returns to
    // Idle, which lets the same handle load again.
    events_.Fire([&] {
      if (fail) {
        state_ = State::Idle;
        if (OnAdFailedToLoad) OnAdFailedToLoad("no fill");
      } else {
        state_ = State::Loaded;
        if (OnAdLoaded) OnAdLoaded();
      }
    });
  }

  SimulatedAdNetwork& network_;
  // Atomic because the network's thread writes it when a load ends, while IsLoaded reads it from
  // the caller's thread without a lock.
  std::atomic<State> state_{State::Idle};
  Events events_;
};

class SimInterstitialAd : public InterstitialAd,
                          public std::enable_shared_from_this<SimInterstitialAd> {
 public:
  explicit SimInterstitialAd(SimulatedAdNetwork& network) : network_(network) {}

  void LoadAd() override {
    if (state_ != State::Idle || events_.destroyed()) return;
    state_ = State::Loading;
    std::weak_ptr<SimInterstitialAd> weak = weak_from_this();
    network_.thread().Post(SimulatedAdNetwork::kLoadSeconds, [weak] {
      // Takes no failure from the network: the failures that are set count for rewarded loads
      // alone.
      if (auto self = weak.lock())
        self->events_.Fire([&] {
          self->state_ = State::Loaded;
          if (self->OnAdLoaded) self->OnAdLoaded();
        });
    });
  }
  bool IsLoaded() const override { return state_ == State::Loaded; }
  void Show() override {
    if (state_ != State::Loaded || events_.destroyed()) return;
    state_ = State::Shown;
    std::weak_ptr<SimInterstitialAd> weak = weak_from_this();
    // The callback reaches the event thread through the network rather than the handle, so the
    // network must still exist when the card closes.
    SimulatedAdNetwork& network = network_;
    AdCard::Open(false, network_.settings().viewer, nullptr, [weak, &network] {
      network.thread().Post(0, [weak] {
        if (auto self = weak.lock())
          self->events_.Fire([&] {
            if (self->OnAdClosed) self->OnAdClosed();
          });
      });
    });
  }
  void Destroy() override { events_.Destroy(); }

 private:
  SimulatedAdNetwork& network_;
  std::atomic<State> state_{State::Idle};
  Events events_;
};

// Nothing in the game shows a banner, so the simulated one keeps its state and draws nothing.
class SimBannerView : public BannerView {
 public:
  // Once destroyed, neither LoadAd nor Show brings the banner back.
  void LoadAd() override { showing_ = !destroyed_; }
  void Show() override { showing_ = !destroyed_; }
  void Hide() override { showing_ = false; }
  bool IsShowing() const override { return showing_; }
  void Destroy() override { destroyed_ = true, showing_ = false; }

 private:
  bool showing_ = false;
  bool destroyed_ = false;
};

// Without a thread of its own (the browser) the frames run the network's work on either clock.
#ifdef FLINTVALE_WEB
constexpr bool kFramesRunTheNetwork = true;
#else
constexpr bool kFramesRunTheNetwork = false;
#endif

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(const AdSettings& settings)
    : settings_(settings), failuresLeft_(settings.failFirstLoads), thread_(settings.virtualClock) {
  Log::Info("ads: simulated network{}{}{}", settings_.advertisingOff ? ", advertising off" : "",
            settings_.viewer == AdViewer::CloseEarly ? ", ads closed early" : "",
            settings_.failFirstLoads > 0
                ? fmt::format(", the first {} loads fail", settings_.failFirstLoads)
                : "");
  // The frames move the virtual clock, so a headless run sees every event at the same frame.
  if (settings_.virtualClock || kFramesRunTheNetwork)
    Engine::SetHook(FramePhase::Input, kHookName,
                    [this] { thread_.Advance(Time::unscaledDeltaTime()); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The hook captures `this`, so it has to go before the members are destroyed. The condition
  // matches the one under which the constructor set it.
  if (settings_.virtualClock || kFramesRunTheNetwork) Engine::RemoveHook(kHookName);
}

std::shared_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(const std::string&) {
  // The handle must be owned by a shared_ptr: otherwise weak_from_this gives an empty pointer and
  // its posted events are dropped.
  return std::make_shared<SimRewardedAd>(*this);
}

std::shared_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(const std::string&) {
  return std::make_shared<SimInterstitialAd>(*this);
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string&, AdSize,
                                                                 AdPosition) {
  return std::make_shared<SimBannerView>();
}

// With two failures set, three calls return true, true and false, and rewardedLoads_ ends at 3.
bool SimulatedAdNetwork::TakeFailure() {
  ++rewardedLoads_;
  if (failuresLeft_ <= 0) return false;
  --failuresLeft_;
  return true;
}

}  // namespace fv
