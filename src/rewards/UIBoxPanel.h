#pragma once
// The lucky chest's offer: a random amount of one random base resource, or three times as much
// after an advertisement.

#include "economy/ItemTypes.h"
#include "ui/UIPanel.h"

namespace fv {
class Button;
class Image;
class Text;
}  // namespace fv

namespace flint {

// A scaling panel that visibly shrinks on close. A fresh offer is drawn each time it shows.
class UIBoxPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIBoxPanel"; }
  void OnEnable() override;

  // Refused while it opens or is open; asked while it closes, it opens again once closed, so a
  // chest tapped then is not lost.
  void Active();
  void UnActive();
  void ViewAd();
  // Pays the offer (three times over when `isTriple`) and closes; one opening pays once.
  void GetReward(bool isTriple);

  static constexpr int kMinCount = 100;
  static constexpr int kMaxCountExclusive = 300;
  static constexpr int kTriple = 3;
  static constexpr int kFlyingPieces = 4;

  fv::Image* icon = nullptr;
  fv::Text* countText = nullptr;
  fv::Button* getBtn = nullptr;
  int count = 0;
  ResourcesType resourcesType = ResourcesType::Meat;

 private:
  bool paid_ = true;
  bool closing_ = false;
  bool openAfterClose_ = false;
};

}  // namespace flint
