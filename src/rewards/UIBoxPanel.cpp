/*
 * Draws a random resource offer whenever the panel is enabled, pays it at most once, and then
 * shrinks the window away. Opening, closing and paying are gated by shared flags: paid_ ends the
 * offer, closing_ spans the shrink, and openAfterClose_ remembers a request to open made during
 * it.
 */
#include "rewards/UIBoxPanel.h"

#include "ads/AdManager.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/time/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flint {

void UIBoxPanel::OnEnable() {
  paid_ = false;
  if (getBtn) getBtn->SetInteractable(true);
  resourcesType = static_cast<ResourcesType>(fv::Random::Range(0, 3));
  if (icon)
    if (ItemManager* items = ItemManager::Instance())
      if (ItemData* item = items->Find(ToString(resourcesType))) icon->SetSprite(item->iconPath());
  // The upper bound is excluded, so the offer is 100 to 299.
  count = fv::Random::Range(kMinCount, kMaxCountExclusive);
  if (countText) countText->SetText("+ " + std::to_string(count));
}

void UIBoxPanel::Active() {
  if (closing_) {
    openAfterClose_ = true;
    return;
  }
  // Still growing counts as open: a second tap must not draw a second offer.
  if (gameObject()->activeSelf()) return;
  OpenScaling();
}

void UIBoxPanel::UnActive() {
  if (!isOpen || closing_) return;
  closing_ = true;
  // The panel may be destroyed before the shrink ends, so the callback checks this reference
  // first.
  fv::Ref<UIBoxPanel> self(this);
  CloseScaling(true, [self] {
    if (!self) return;
    // Cleared before Active runs below, which would otherwise only queue the request again.
    self->closing_ = false;
    if (self->openAfterClose_) {
      self->openAfterClose_ = false;
      self->Active();
    }
  });
}

void UIBoxPanel::ViewAd() {
  if (paid_ || !isOpen || closing_) return;
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::BoxReward);
}

void UIBoxPanel::GetReward(bool isTriple) {
  // Until the window has grown the panel cannot close, and a paid offer must not stay on screen.
  if (paid_ || !isOpen || closing_) return;
  paid_ = true;
  Vibrate(HapticMoment::Reward);
  if (getBtn) getBtn->SetInteractable(false);
  if (GameManager* gm = GameManager::Instance()) {
    gm->ResourcesAni(win ? win : transform(), resourcesType, kFlyingPieces);
    // An offer of 150 pays 450 when tripled.
    gm->UseResources(ToString(resourcesType), isTriple ? kTriple * count : count);
  }
  UnActive();
}

}  // namespace flint
