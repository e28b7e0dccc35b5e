#pragma once
// The building upgrade panel: this level and the next side by side, and the price.

#include "economy/ItemTypes.h"
#include "ui/UIPanel.h"
#include "ui/UiKit.h"

namespace fv {
class Image;
class Text;
class LocalizedText;
class GameObject;
}  // namespace fv

namespace flint {

class Building;

class UIBuildingPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIBuildingPanel"; }

  void Active(Building* building);
  void UnActive();
  void UpdateInfo();
  void Upgrade();

  // One price row: hidden when `need` is 0, else the stock of `res` (kept in `count`) over "/need",
  // red when short. The altar's demand shows its rows the same way.
  static void ShowPriceRow(ResourcesType res, fv::Text* countText, fv::Text* needText, int need,
                           int& count);
  // The player's stock of a base resource.
  static int Stock(ResourcesType res);

  static constexpr fv::Color kLackColor = kit::colors::kRed;
  static constexpr fv::Color kEnoughColor = kit::colors::kBrown;

  fv::LocalizedText* titleText = nullptr;
  fv::GameObject* buildingDetail = nullptr;
  fv::GameObject* buildingMax = nullptr;
  Building* selectedBuilding = nullptr;
  fv::Image* oldIcon = nullptr;
  fv::Text* oldLevelText = nullptr;
  fv::LocalizedText* oldAttribText = nullptr;
  fv::Text* oldAttribValueText = nullptr;
  fv::Image* newIcon = nullptr;
  fv::Text* newLevelText = nullptr;
  fv::LocalizedText* newAttribText = nullptr;
  fv::Text* newAttribValueText = nullptr;
  fv::Text* meatCountText = nullptr;
  fv::Text* meatNeedText = nullptr;
  fv::Text* woodCountText = nullptr;
  fv::Text* woodNeedText = nullptr;
  fv::Text* stoneCountText = nullptr;
  fv::Text* stoneNeedText = nullptr;
  int meatNeed = 0, woodNeed = 0, stoneNeed = 0;
  int meatCount = 0, woodCount = 0, stoneCount = 0;
  fv::Image* maxIcon = nullptr;
  fv::LocalizedText* maxAttribText = nullptr;
  fv::Text* maxAttribValueText = nullptr;

 private:
  void ShowNormal();
  void ShowMax();
  void PriceRow(ResourcesType res, fv::Text* countText, fv::Text* needText, int& need, int& count);
};

// The small label over a building: its name, level and attribute.
class BuildingInfo : public fv::Component {
 public:
  const char* TypeName() const override { return "BuildingInfo"; }
  void OnEnable() override;
  void Update() override;

  Building* building = nullptr;
  fv::LocalizedText* buildingName = nullptr;
  fv::Text* levelText = nullptr;
  fv::LocalizedText* attribText = nullptr;
  fv::Text* attribValueText = nullptr;

 private:
  int shownLevel_ = -1;
};

}  // namespace flint
