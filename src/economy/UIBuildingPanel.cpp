/*
 * Shows what a building's next upgrade brings and costs, and carries it out. Opening selects the
 * building and fills either the now-and-next view or the top-level one. Filling the first also
 * records the needs and stocks that Upgrade later checks and pays with, so the view has to be
 * filled before an upgrade and again after it. The label over a building works apart from the
 * panel: it polls the level and redraws when that changes.
 */
#include "economy/UIBuildingPanel.h"

#include <fmt/format.h>

#include <tuple>

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/Feel.h"
#include "ui/UIGuidePanel.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void SetText(fv::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetName(fv::LocalizedText* t, const std::string& name) {
  if (t) t->SetTranslationName(name);
}
void SetActive(fv::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void UIBuildingPanel::Active(Building* building) {
  if (!building) return;
  // During the tutorial only its upgrade step opens a building.
  if (!GameManager::isCompletedGuide && UIGuidePanel::Awaited() != "SelectSeat") return;
  // The selection is set and the view filled inside the callback given to OpenScaling, so a call
  // turned away above leaves the former building selected.
  OpenScaling([this, building] {
    selectedBuilding = building;
    UpdateInfo();
  });
}

void UIBuildingPanel::UnActive() {
  CloseScaling(false);
}

void UIBuildingPanel::UpdateInfo() {
  Building* b = selectedBuilding;
  if (!b) return;
  SetName(titleText, b->buildingData->name);
  if (b->level < b->buildingData->maxLevel) {
    ShowNormal();
  } else {
    ShowMax();
  }
}

// Reads the price at the selected building's present level and leaves both need and count in the
// caller's fields, where Upgrade finds them.
void UIBuildingPanel::PriceRow(ResourcesType res, fv::Text* countText, fv::Text* needText,
                               int& need, int& count) {
  need = selectedBuilding->NeedResources(res, selectedBuilding->level);
  ShowPriceRow(res, countText, needText, need, count);
}

// Any resource other than Meat and Wood falls through to stone. Without a game manager or an item
// the stock counts as 0, so a price above 0 then reads as short.
int UIBuildingPanel::Stock(ResourcesType res) {
  GameManager* gm = GameManager::Instance();
  ItemData* item = !gm                          ? nullptr
                   : res == ResourcesType::Meat ? gm->meat
                   : res == ResourcesType::Wood ? gm->wood
                                                : gm->stone;
  return item ? item->count : 0;
}

void UIBuildingPanel::ShowPriceRow(ResourcesType res, fv::Text* countText, fv::Text* needText,
                                   int need, int& count) {
  fv::GameObject* row = countText && countText->transform()->parent()
                            ? countText->transform()->parent()->gameObject()
                            : nullptr;
  // A resource that costs nothing keeps its former count. Upgrade still lets it pass, since a
  // stock of 0 or more is not below a need of 0.
  if (need <= 0) {
    SetActive(row, false);
    return;
  }
  count = Stock(res);
  SetText(countText, Common::GetStrByIntger(count));
  SetText(needText, fmt::format("/{}", need));
  // Having exactly the price is enough: 5 of 5 takes the normal colour, 4 of 5 the red one.
  if (countText) countText->SetColor(count < need ? kLackColor : kEnoughColor);
  SetActive(row, true);
}

// Call it only below the top level, as UpdateInfo does, because it asks for the figures of level +
// 1.
void UIBuildingPanel::ShowNormal() {
  Building* b = selectedBuilding;
  const auto& sprites = b->buildingData->spriteList;
  // Entry 0 pictures the building now and entry 1 after the upgrade; a list too short for an icon
  // leaves that icon as it was.
  if (oldIcon && !sprites.empty()) oldIcon->SetSprite(sprites[0]);
  if (newIcon && sprites.size() > 1) newIcon->SetSprite(sprites[1]);
  SetText(oldLevelText, Common::LevelText(b->level));
  SetText(newLevelText, Common::LevelText(b->level + 1));
  SetName(oldAttribText, b->gameObject()->name());
  SetName(newAttribText, b->gameObject()->name());
  SetText(oldAttribValueText, std::to_string(b->AttribValue(b->level)));
  SetText(newAttribValueText, std::to_string(b->AttribValue(b->level + 1)));
  PriceRow(ResourcesType::Meat, meatCountText, meatNeedText, meatNeed, meatCount);
  PriceRow(ResourcesType::Wood, woodCountText, woodNeedText, woodNeed, woodCount);
  PriceRow(ResourcesType::Stone, stoneCountText, stoneNeedText, stoneNeed, stoneCount);
  SetActive(buildingDetail, true);
  SetActive(buildingMax, false);
}

// Leaves the remembered needs and counts alone; Upgrade returns at the top level before it would
// look at them.
void UIBuildingPanel::ShowMax() {
  Building* b = selectedBuilding;
  const auto& sprites = b->buildingData->spriteList;
  if (maxIcon && sprites.size() > 1) maxIcon->SetSprite(sprites[1]);
  SetName(maxAttribText, b->gameObject()->name());
  SetText(maxAttribValueText, std::to_string(b->AttribValue(b->level)));
  SetActive(buildingDetail, false);
  SetActive(buildingMax, true);
}

// Checks the remembered price, raises the building, pays, then refills the view. A refusal changes
// neither the level nor the stock.
void UIBuildingPanel::Upgrade() {
  Building* b = selectedBuilding;
  if (!b || b->level >= b->buildingData->maxLevel) return;
  // The amounts remembered when the view was filled decide, as the player saw them.
  if (meatCount < meatNeed || woodCount < woodNeed || stoneCount < stoneNeed) {
    UITipsPanel::Show(TipType::UpgradeTip);
    // Each price the purse cannot pay shakes.
    for (auto [count, need, text] : {std::tuple{meatCount, meatNeed, meatCountText},
                                     std::tuple{woodCount, woodNeed, woodCountText},
                                     std::tuple{stoneCount, stoneNeed, stoneCountText}})
      if (count < need && text && text->transform()->parent())
        feel::Shake(text->transform()->parent());
    return;
  }
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Upgrade2", 1.0f);
  Vibrate(HapticMoment::LevelUp);
  // Copied now because UpdateInfo overwrites both texts, and the level-up effect is given the old
  // strings.
  const std::string oldLevel = oldLevelText ? oldLevelText->text() : "";
  const std::string newLevel = newLevelText ? newLevelText->text() : "";
  b->Upgrade();
  if (GameManager* gm = GameManager::Instance()) {
    // The needs still hold the price of the level just left. UpdateInfo replaces them with the
    // next level's, so paying has to come before it. The amounts are negated because a negative
    // count spends: a need of 30 passes -30.
    if (meatNeed > 0) gm->MeatCount(-meatNeed);
    if (woodNeed > 0) gm->WoodCount(-woodNeed);
    if (stoneNeed > 0) gm->StoneCount(-stoneNeed);
  }
  UpdateInfo();
  if (b->level >= b->buildingData->maxLevel) {
    ShowMax();
    if (maxIcon) feel::LevelUp(win, maxIcon->transform(), {});
  } else if (oldIcon) {
    feel::LevelUp(win, oldIcon->transform(), {{oldLevelText, oldLevel}, {newLevelText, newLevel}});
  }
  // In the tutorial a single upgrade ends the step: the panel closes first, then the guide is
  // told.
  if (!GameManager::isCompletedGuide) {
    UnActive();
    UIGuidePanel::Report("SelectSeat");
  }
}

void BuildingInfo::OnEnable() {
  if (!building) return;
  SetName(buildingName, building->buildingData->name);
  SetName(attribText, building->gameObject()->name());
  // No level matches -1, so the Update below fills the texts at once instead of skipping them as
  // unchanged.
  shownLevel_ = -1;
  Update();
}

// Runs each frame but writes text only when the level differs from the one shown. The attribute is
// redrawn with the level alone, so a change to it at the same level would not appear here.
void BuildingInfo::Update() {
  if (!building || building->level == shownLevel_) return;
  shownLevel_ = building->level;
  SetText(levelText, std::to_string(building->level));
  SetText(attribValueText, std::to_string(building->AttribValue(building->level)));
}

}  // namespace flint
