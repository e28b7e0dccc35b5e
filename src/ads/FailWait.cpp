#include "ads/FailWait.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/UITipsPanel.h"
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
  // Off while no advertisement has loaded: a press says so.
  button->onRefused.AddListener([] { UITipsPanel::Reason("AdNotReady"); });
}

fv::Button* WatchButton(fv::Transform* parent, const std::string& name, const std::string& caption,
                        fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size,
                        std::function<void()> onClick) {
  fv::Button* b = kit::CaptionButton(parent, name, "ui/button_blue.svg", caption, anchor, pos, size,
                                     std::move(onClick));
  const float mark = size.y * 0.58f;
  kit::Image(b->transform(), "VideoIcon", "ui/icon_video.svg", kit::kLeft, {size.y * 0.52f, 2},
             {mark, mark})
      ->SetRaycastTarget(false);
  // The caption takes the rest of the button, past the mark.
  if (auto* text = static_cast<fv::RectTransform*>(b->transform()->Find("Caption"))) {
    const fv::Vector2 box = text->sizeDelta();
    text->SetSizeDelta({box.x - mark * 0.9f, box.y});
    text->SetAnchoredPosition({mark * 0.45f, 0});
  }
  AddFailWait(b);
  return b;
}

}  // namespace flint
