#include "ads/FailWait.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiKit.h"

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
