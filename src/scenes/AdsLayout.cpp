#include "ads/AdBtnManager.h"
#include "ads/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "scenes/MainSceneParts.h"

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

}  // namespace flint
