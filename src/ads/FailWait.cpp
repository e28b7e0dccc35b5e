#include "ads/FailWait.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/GameObject.h"

namespace flint {

void FailWait::OnEnable() {
  const bool off = AdManager::HasInstance() ? AdManager::Instance()->isNoAd
                                            : fv::AdSettings::Current().advertisingOff;
  if (off) gameObject()->SetActive(false);
}

void FailWait::Update() {
  // Per frame rather than per second, as the spinner is drawn: 120 degrees a second at 60.
  transform()->SetLocalRotation(std::fmod(transform()->localRotation() - kDegreesPerFrame, 360.0f));
}

}  // namespace flint
