/*
 * Shows one plot in a window with a live close-up and upgrades it for meat or for watched ads.
 * Active selects the plot, fills the texts through UpdateInfo and places the camera, which
 * LateUpdate then keeps inside its frame. UpdateInfo also stores the price that UpgradeGround
 * later checks and charges, so it has to run after a change of plot or level before the next
 * purchase.
 */
#include "farming/UIGroundDetailPanel.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "economy/GameManager.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Feel.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void SetText(fv::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

// Five seconds for each plot level: level 3 gives "- 15s" in the fallback wording.
std::string TimeText(int level) {
  return fv::TranslationService::Format("LessSeconds", "- {0}s", 5 * level);
}

}  // namespace

// With a base of 100, a growth of 50 and level 2 the price is 100 + 2 * 50 = 200 meat.
int UIGroundDetailPanel::UpgradePriceOf(const Ground& ground) {
  return ground.groundData.upgradePrice +
         ground.groundData.level * ground.groundData.upgradeGrowthPrice;
}

void UIGroundDetailPanel::Active(Ground* ground) {
  if (!ground) return;
  const bool opened = OpenScaling([this, ground] {
    selectedGround = ground;
    UpdateInfo();
  });
  // When the window refuses to open, the camera and the hidden objects stay as they are.
  if (!opened) return;
  if (groundCamera) {
    const fv::Vector3 p = ground->transform()->position();
    groundCamera->transform()->SetPosition({p.x, p.y, kCloseUpCameraZ});
    groundCamera->SetOrthographicSize(kCloseUpHalfHeight);
  }
  // Fitted before it is shown, so the close-up does not appear in the rectangle of an earlier
  // opening.
  FitCameraToFrame();
  ShowCamera(true);
}

void UIGroundDetailPanel::UnActive() {
  // The window vanishes at once on close, so the close-up goes with it: left until the end of
  // the shrink it would float alone over the village for half a second.
  if (CloseScaling(false)) ShowCamera(false);
}

void UIGroundDetailPanel::LateUpdate() {
  FitCameraToFrame();
}

void UIGroundDetailPanel::ShowCamera(bool shown) {
  if (groundCamera) groundCamera->gameObject()->SetActive(shown);
  if (hiddenWhileOpen) hiddenWhileOpen->SetActive(!shown);
}

void UIGroundDetailPanel::FitCameraToFrame() {
  // The close-up follows the frame as the window grows, so it never spills past the window.
  if (!groundCamera || !cameraFrame) return;
  // Corners 0 and 2 lie opposite each other and so give the frame's low and high ends.
  const auto corners = cameraFrame->GetCanvasCorners();
  const fv::Vector2 low = fv::Canvas::CanvasToScreen({corners[0].x, corners[0].y});
  const fv::Vector2 high = fv::Canvas::CanvasToScreen({corners[2].x, corners[2].y});
  // At least 1, so a screen size of zero cannot cause a division by zero below.
  const float w = static_cast<float>(std::max(fv::Screen::width(), 1));
  const float h = static_cast<float>(std::max(fv::Screen::height(), 1));
  const float vw = std::max((high.x - low.x) / w, 0.0f), vh = std::max((high.y - low.y) / h, 0.0f);
  // The rectangle is in fractions of the screen: on a width of 1000, a frame from 250 to 750 gives
  // x 0.25 and width 0.5.
  groundCamera->SetRect({low.x / w, low.y / h, vw, vh});
  // A frame of a thousandth of the screen or less, as at the start of the opening, switches the
  // camera off instead of giving it an empty view.
  groundCamera->SetEnabled(vw > 0.001f && vh > 0.001f);
}

void UIGroundDetailPanel::UpdateInfo() {
  if (!selectedGround) return;
  const int level = selectedGround->groundData.level;
  SetText(levelText, std::to_string(level));
  SetText(oldLevelText, Common::LevelText(level));
  SetText(oldTimeText, TimeText(level));
  const bool more = level < PlantManager::groundMaxLevel;
  // At the highest level there is no next step, so the price stays as it was and both upgrade
  // buttons are hidden.
  if (more) {
    SetText(newLevelText, Common::LevelText(level + 1));
    SetText(newTimeText, TimeText(level + 1));
    upgradePrice = UpgradePriceOf(*selectedGround);
    SetText(upgradePriceText, Common::GetStrByIntger(upgradePrice));
    SetText(adUpgradeText,
            "(" + std::to_string(adCount) + " / " + std::to_string(kAdsPerUpgrade) + ")");
  } else {
    SetText(newLevelText, Common::MaxLevelText());
  }
  if (upgradeBtn) upgradeBtn->gameObject()->SetActive(more);
  if (adUpgradeBtn) adUpgradeBtn->gameObject()->SetActive(more);
}

void UIGroundDetailPanel::UpgradeGround() {
  if (!selectedGround || selectedGround->groundData.level >= PlantManager::groundMaxLevel) return;
  GameManager* gm = GameManager::Instance();
  // A missing manager or meat item is treated like too little meat: a tip is shown and nothing is
  // charged.
  if (!gm || !gm->meat || gm->meat->count < upgradePrice) {
    UITipsPanel::Show(TipType::UpgradeTip);
    if (upgradePriceText && upgradePriceText->transform()->parent())
      feel::Shake(upgradePriceText->transform()->parent());
    return;
  }
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Upgrade2", 1.0f);
  Vibrate(HapticMoment::LevelUp);
  // The old texts must be copied before UpdateInfo overwrites them, since FlipTo needs them to
  // turn each number over.
  std::vector<std::pair<fv::Text*, std::string>> numbers;
  for (fv::Text* t : {levelText, oldLevelText, newLevelText, oldTimeText, newTimeText})
    if (t) numbers.emplace_back(t, t->text());
  selectedGround->Upgrade();
  // Charged before UpdateInfo, which replaces upgradePrice with the next level's price.
  gm->MeatCount(-upgradePrice);
  UITipsPanel::Show(TipType::LevelUpTip);
  UpdateInfo();
  // Sparks from the plot's level, and every number of the comparison turned over.
  if (win && levelText)
    feel::Burst(win, win->InverseTransformPoint(levelText->transform()->position()).xy());
  for (const auto& [text, before] : numbers) feel::FlipTo(text, before);
}

// Only asks for the ad; AdUpgradeGround does the counting.
void UIGroundDetailPanel::ViewAd() {
  if (!selectedGround || selectedGround->groundData.level >= PlantManager::groundMaxLevel) return;
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::GroundUpgrade);
}

// Counts one ad. The one that reaches kAdsPerUpgrade upgrades the plot without meat, sets the
// count back to 0 and closes the window; earlier ones only change the text.
void UIGroundDetailPanel::AdUpgradeGround() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Upgrade2", 1.0f);
  ++adCount;
  if (adCount >= kAdsPerUpgrade) {
    if (selectedGround) {
      Vibrate(HapticMoment::LevelUp);
      selectedGround->Upgrade();
    }
    adCount = 0;
    UnActive();
  }
  SetText(adUpgradeText,
          "(" + std::to_string(adCount) + " / " + std::to_string(kAdsPerUpgrade) + ")");
}

}  // namespace flint
