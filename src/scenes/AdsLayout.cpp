#include "ads/AdBtnManager.h"
#include "ads/AdManager.h"
#include "ads/FailWait.h"
#include "foundation/ModuleLinks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
#include "scenes/UiKit.h"

namespace flint {

void BuildAds(MainSceneContext& ctx) {
  // Until a loading scene makes it, the first Main of a run makes the ad service, and every
  // later Main finds it kept from the one before.
  if (!AdManager::isAlready) {
    fv::Scene& kept = fv::SceneManager::PersistentScene();
    fv::BuildBatch batch(kept);
    kept.CreateObject("AdManager")->AddComponent<AdManager>();
  }
  ctx.managers->gameObject()->AddComponent<AdBtnManager>();
  // The features that ask sit below the ad service, so they reach it through links; the
  // links are emptied with every Main, and the kept service serves the new one.
  ModuleLinks::showRewardAd = [](AdType type) {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewardAd(type);
  };
  ModuleLinks::showInterstitialAd = [] {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitialAd();
  };
}

void AddFailWait(fv::Button* button) {
  if (!button) return;
  auto* rect = static_cast<fv::RectTransform*>(button->transform());
  const float side = rect->sizeDelta().y * 0.7f;
  fv::Image* spinner =
      kit::Image(rect, "FailWait", "ui/spinner.svg", kit::kRight, {-side * 0.7f, 0}, {side, side});
  spinner->SetRaycastTarget(false);
  spinner->gameObject()->AddComponent<FailWait>();
}

}  // namespace flint
