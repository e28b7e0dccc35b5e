#include "ads/AdBtnManager.h"
#include "ads/AdManager.h"
#include "ads/FailWait.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
#include "scenes/UiKit.h"

namespace flint {

void KeepAdService() {
  if (AdManager::isAlready) return;
  fv::Scene& kept = fv::SceneManager::PersistentScene();
  fv::BuildBatch batch(kept);
  kept.CreateObject("AdManager")->AddComponent<AdManager>();
}

void BuildAds(MainSceneContext& ctx) {
  // The loading scene makes the ad service; a run that starts straight in Main (--scene Main)
  // makes it here, and every later Main finds it kept from the one before.
  KeepAdService();
  ctx.managers->gameObject()->AddComponent<AdBtnManager>();
}

void AddFailWait(fv::Button* button) {
  if (!button) return;
  auto* rect = static_cast<fv::RectTransform*>(button->transform());
  const float side = rect->sizeDelta().y * 0.85f;
  // A badge on the button's corner, so the caption stays readable while it waits.
  fv::Image* spinner = kit::Image(rect, "FailWait", "ui/spinner.svg", kit::kTopLeft,
                                  {side * 0.25f, -side * 0.25f}, {side, side});
  spinner->SetRaycastTarget(false);
  spinner->gameObject()->AddComponent<FailWait>();
}

}  // namespace flint
