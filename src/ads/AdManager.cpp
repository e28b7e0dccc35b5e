#include "ads/AdManager.h"

#include <algorithm>
#include <functional>

#include "ads/AdBtnManager.h"
#include "ads/AdRewards.h"
#include "foundation/BackManager.h"
#include "foundation/EventManager.h"
#include "foundation/SettingsRecord.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "ui/GameCamera.h"

// The unit identifiers belong to the build (CMake cache variables), never to the code.
#if !defined(FLINTVALE_AD_UNIT_REWARDED) || !defined(FLINTVALE_AD_UNIT_INTERSTITIAL) || \
    !defined(FLINTVALE_AD_UNIT_BANNER)
#error "the ad unit identifiers come from the build: configure with CMake (cmake/Game.cmake)"
#endif

namespace flint {
namespace {

constexpr const char* kLoadingScene = "Loading";

std::string NameOf(AdType type) {
  return std::string(kAdTypeNames[static_cast<size_t>(type)]);
}

}  // namespace

template <class T, class Handler>
std::function<void()> AdManager::Relay(Handler handler, const T* ad) {
  fv::Ref<AdManager> self(this);
  MainThreadQueue::Action action = [self, handler](const std::any& param) {
    if (self) std::invoke(handler, self.get(), std::any_cast<const T*>(param));
  };
  // The network's thread does nothing but queue: a weak hold, so a late event of a manager that
  // has gone is dropped rather than run.
  std::weak_ptr<MainThreadQueue> queue = queue_;
  return [queue, action, ad] {
    if (auto q = queue.lock()) q->Queue(action, std::any(ad));
  };
}

void AdManager::Awake() {
  if (isAlready) {
    Destroy(gameObject());
    return;
  }
  isAlready = owner_ = true;
  fv::SceneManager::DontDestroyOnLoad(gameObject());
  Instance();  // registered now, so the scene's spinners and buttons find it without making one
  isNoAd = fv::AdSettings::Current().advertisingOff;
}

void AdManager::Start() {
  if (owner_) RequestAndLoadRewardedAd();
}

void AdManager::Update() {
  if (owner_) queue_->Drain(fv::Time::time());
}

void AdManager::OnDestroy() {
  if (!owner_) return;
  // No event of these handles may arrive once the manager is gone.
  if (rewardedAd) rewardedAd->Destroy();
  for (ShownAd& s : shown_) s.ad->Destroy();
  DestroyInterstitialAd();
  if (bannerView) bannerView->Destroy();
  isAlready = false;
}

bool AdManager::InLoadingScene() const {
  fv::Scene* scene = fv::SceneManager::ActiveScene();
  return scene && scene->name() == kLoadingScene;
}

void AdManager::QueueOnMainThread(MainThreadQueue::Action action, std::any param, float time) {
  if (time != 0)
    queue_->QueueAt(std::move(action), std::move(param), fv::Time::time() + time);
  else
    queue_->Queue(std::move(action), std::move(param));
}

void AdManager::RequestAndLoadRewardedAd() {
  // An advertisement that was shown stays with its outcome until it is paid; one never shown
  // is of no use once replaced, and its late events are ignored.
  if (rewardedAd && !rewardedShown_) rewardedAd->Destroy();
  rewardedAd = fv::AdNetwork::Current().CreateRewardedAd(FLINTVALE_AD_UNIT_REWARDED);
  rewardedShown_ = false;
  const fv::RewardedAd* ad = rewardedAd.get();
  rewardedAd->OnAdLoaded = Relay(&AdManager::HandleRewardedAdLoaded, ad);
  auto failed = Relay(&AdManager::HandleRewardFailedToLoad, ad);
  rewardedAd->OnAdFailedToLoad = [failed](const std::string&) { failed(); };
  rewardedAd->OnAdOpening = Relay(&AdManager::HandleRewardedAdOpening, ad);
  rewardedAd->OnUserEarnedReward = Relay(&AdManager::HandleShowResult, ad);
  rewardedAd->OnAdClosed = Relay(&AdManager::HandleRewardedAdClosed, ad);
  rewardedAd->LoadAd();
  // Until this one loads there is nothing to show: the buttons say so at once instead of
  // answering a press with nothing.
  if (!InLoadingScene()) RewardIsLoaded();
}

void AdManager::HandleRewardedAdLoaded(const fv::RewardedAd* ad) {
  if (ad != rewardedAd.get() || InLoadingScene()) return;
  RewardIsLoaded();
  requestCount = 0;
}

void AdManager::HandleRewardFailedToLoad(const fv::RewardedAd* ad) {
  if (ad != rewardedAd.get()) return;
  if (!InLoadingScene()) RewardIsLoaded();
  RewardIsLoad();
}

void AdManager::RewardIsLoad() {
  requestCount = std::min(requestCount + 1, kMaxRequestCount);
  fv::Ref<AdManager> self(this);
  QueueOnMainThread(
      [self](const std::any&) {
        if (self) self->RequestAndLoadRewardedAd();
      },
      {}, kRetryStepSeconds * static_cast<float>(requestCount));
}

AdManager::ShownAd* AdManager::FindShown(const fv::RewardedAd* ad) {
  for (ShownAd& s : shown_)
    if (s.ad.get() == ad) return &s;
  return nullptr;
}

void AdManager::ShowRewardAd(AdType value) {
  adType = value;
  ShowRewardAd(NameOf(value));
}

void AdManager::ShowRewardAd(const std::string& value) {
  if (isNoAd) {
    // The purpose asked for travels with its action, so two quick asks pay each its own.
    status = value;
    fv::Ref<AdManager> self(this);
    QueueOnMainThread(
        [self, value](const std::any&) {
          if (!self) return;
          self->ResumeMusic();
          self->Settle(value);
          self->RequestAndLoadRewardedAd();
        },
        {});
    return;
  }
  status = kNoReward;
  if (!rewardedAd || rewardedShown_ || !rewardedAd->IsLoaded()) return;
  rewardedShown_ = true;
  shown_.push_back({rewardedAd, value});
  rewardedAd->Show();
}

void AdManager::HandleRewardedAdOpening(const fv::RewardedAd* ad) {
  if (!FindShown(ad)) return;
  if (BackManager* audio = BackManager::Instance()) audio->PauseAudio();
}

void AdManager::HandleShowResult(const fv::RewardedAd* ad) {
  ShownAd* shown = FindShown(ad);
  if (!shown || shown->status != kNoReward) return;
  shown->status = status = shown->purpose;
  // The daily tasks count it (the watch task) without the ad service knowing them.
  Tool::EventManager::TriggerEvent(RewardedAdEarnedEvent{});
  if (!shown->closed) return;
  // The close came first: the reward pays now.
  const std::string purpose = shown->status;
  std::erase_if(shown_, [ad](const ShownAd& s) { return s.ad.get() == ad; });
  Settle(purpose);
}

void AdManager::HandleRewardedAdClosed(const fv::RewardedAd* ad) {
  ShownAd* shown = FindShown(ad);
  if (!shown || shown->closed) return;
  shown->closed = true;
  const std::string purpose = shown->status;
  // An earlier advertisement closed without its reward has had its chance.
  std::erase_if(shown_, [ad](const ShownAd& s) {
    return s.ad.get() != ad && s.closed && s.status == kNoReward;
  });
  ResumeMusic();
  if (purpose != kNoReward) {
    std::erase_if(shown_, [ad](const ShownAd& s) { return s.ad.get() == ad; });
    Settle(purpose);
  }
  RequestAndLoadRewardedAd();
}

void AdManager::Settle(const std::string& purpose) {
  status = kNoReward;
  AdRewards::Route(purpose);
}

void AdManager::ResumeMusic() {
  if (SettingsRecord::Music().Get() != 1) return;
  BackManager* audio = BackManager::Instance();
  if (!audio) return;
  audio->PlayAudio();
  // PlayAudio starts every area's music; only the area on screen should go on playing.
  if (auto* camera = fv::SceneManager::FindObjectOfType<GameCamera>())
    audio->PlayBGM(camera->currentIndex);
}

void AdManager::RewardIsLoaded() {
  if (isNoAd || !AdBtnManager::HasInstance()) return;
  AdBtnManager* buttons = AdBtnManager::Instance();
  const bool loaded = AdIsLoaded();
  for (const fv::Ref<fv::Button>& button : buttons->BtnList) {
    if (!button) continue;
    button->SetInteractable(loaded);
    if (fv::Transform* spinner = button->transform()->Find("FailWait"))
      spinner->gameObject()->SetActive(!loaded);
  }
}

bool AdManager::AdIsLoaded() const {
  return rewardedAd && !rewardedShown_ && rewardedAd->IsLoaded();
}

void AdManager::ShowInterstitialAd() {
  if (isNoAd) return;
  DestroyInterstitialAd();
  interstitialAd = fv::AdNetwork::Current().CreateInterstitialAd(FLINTVALE_AD_UNIT_INTERSTITIAL);
  const fv::InterstitialAd* ad = interstitialAd.get();
  // Showing draws on screen, so it waits for the main thread like every other event.
  interstitialAd->OnAdLoaded = Relay(
      +[](AdManager* self, const fv::InterstitialAd* loaded) {
        if (self->interstitialAd.get() == loaded) self->interstitialAd->Show();
      },
      ad);
  interstitialAd->OnAdClosed = Relay(
      +[](AdManager* self, const fv::InterstitialAd* closed) {
        if (self->interstitialAd.get() == closed) self->DestroyInterstitialAd();
      },
      ad);
  interstitialAd->LoadAd();
  if (interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdManager::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdManager::AddReadyAdCount() {
  if (++readyAdCount < kReadyAdsPerInterstitial) return;
  readyAdCount = 0;
  ShowInterstitialAd();
}

void AdManager::RequestBannerAd() {
  if (bannerView) bannerView->Destroy();
  bannerView = fv::AdNetwork::Current().CreateBannerView(
      FLINTVALE_AD_UNIT_BANNER, fv::AdSize::AdaptiveFullWidth, fv::AdPosition::Bottom);
  bannerView->LoadAd();
}

void AdManager::ShowBannerView() {
  if (bannerView)
    bannerView->Show();
  else
    RequestBannerAd();
}

void AdManager::HideBannerView() {
  if (bannerView) bannerView->Hide();
}

}  // namespace flint
