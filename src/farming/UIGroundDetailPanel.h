#pragma once
// The detail of a growing plot: its level, what the next level brings, and the upgrade.

#include "ui/UIPanel.h"

namespace fv {
class Camera;
class Text;
class Button;
class RectTransform;
class GameObject;
}  // namespace fv

namespace flint {

class Ground;

// Shows the plot close up through a second camera whose viewport is the window's picture
// frame, and offers the next plot level for meat or for one rewarded ad.
class UIGroundDetailPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIGroundDetailPanel"; }

  // Opens for `ground`; ignored while open or still shrinking.
  void Active(Ground* ground);
  void UnActive();
  // The meat upgrade button.
  void UpgradeGround();
  // The ad upgrade button: asks for a rewarded ad.
  void ViewAd();
  // The granted ad: one plot level, then the panel closes.
  void AdUpgradeGround();
  void UpdateInfo();
  void LateUpdate() override;

  // The meat price of the next level of `ground`.
  static int UpgradePriceOf(const Ground& ground);

  static constexpr int kAdsPerUpgrade = 1;
  static constexpr float kCloseUpHalfHeight = 1.35f;  // world units shown above and below the plot
  static constexpr float kCloseUpCameraZ = -10.0f;

  fv::Camera* groundCamera = nullptr;
  fv::RectTransform* cameraFrame = nullptr;  // the window's picture frame the close-up fills
  fv::GameObject* hiddenWhileOpen =
      nullptr;  // interface over the world that would cover the close-up
  Ground* selectedGround = nullptr;
  fv::Text* levelText = nullptr;
  fv::Text* oldLevelText = nullptr;
  fv::Text* oldTimeText = nullptr;
  fv::Text* newLevelText = nullptr;
  fv::Text* newTimeText = nullptr;
  fv::Button* upgradeBtn = nullptr;
  fv::Button* adUpgradeBtn = nullptr;
  fv::Text* upgradePriceText = nullptr;
  fv::Text* adUpgradeText = nullptr;
  int upgradePrice = 0;
  int adCount = 0;

 private:
  void ShowCamera(bool shown);
  void FitCameraToFrame();
};

}  // namespace flint
