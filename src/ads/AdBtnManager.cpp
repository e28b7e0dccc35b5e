#include "ads/AdBtnManager.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "ads/FailWait.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace flint {

void AdBtnManager::Start() {
  // A panel only has to give its watch button a spinner to be kept up to date: panels of
  // other modules need not know this list.
  for (FailWait* spinner : fv::SceneManager::FindObjectsOfType<FailWait>(true)) {
    fv::Transform* parent = spinner->transform()->parent();
    fv::Button* button = parent ? parent->gameObject()->GetComponent<fv::Button>() : nullptr;
    if (!button) continue;
    if (std::none_of(BtnList.begin(), BtnList.end(),
                     [button](const fv::Ref<fv::Button>& b) { return b == button; }))
      BtnList.emplace_back(button);
  }
  if (AdManager* ads = AdManager::Instance()) ads->RewardIsLoaded();
}

}  // namespace flint
