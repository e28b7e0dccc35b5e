#include "husbandry/UISelectAnimalPanel.h"

#include "cooking/Item.h"
#include "economy/GameManager.h"
#include "economy/ItemData.h"
#include "economy/ItemManager.h"
#include "economy/UIBuildingPanel.h"
#include "foundation/BackManager.h"
#include "husbandry/HusbandryManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {

void UISelectAnimalPanel::Active() {
  if (!GameManager::isCompletedGuide) {
    // The tutorial points at an animal at once, so the window must already stand at full size;
    // the opening still sounds and still refuses a second request.
    if (isOpen) return;
    if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Active", 1.0f);
    OpenAtOnce();
    Init();
    UIGuidePanel::Report("SelectAnimal");
    return;
  }
  OpenScaling([this] { Init(); });
}

void UISelectAnimalPanel::UnActive() {
  CloseScaling(false);
}

void UISelectAnimalPanel::Init() {
  fv::Ref<UISelectAnimalPanel> self(this);
  for (Item* entry : animalList)
    if (entry)
      entry->onUse = [self](Item& animal) {
        if (self && animal.itemData) self->Confirm(animal.itemData->name());
      };
  const Item::Grid grid{
      kColumns,      kCellWidth,  kCellHeight,     kTitleBand,
      kBottomMargin, kSideMargin, kMinWindowWidth, {kNothingWidth, kNothingHeight}};
  const int shown = Item::ShowInGrid(animalList, grid, win);
  if (nothing) nothing->SetActive(shown == 0);
}

void UISelectAnimalPanel::Confirm(const std::string& animalName) {
  HusbandryManager* hm = HusbandryManager::Instance();
  if (!hm) return;
  if (hm->IsFull()) {
    // The hut's panel opens where this one stood, so the way to more room is in plain view.
    UnActive();
    UIMrg* mrg = UIMrg::Instance();
    if (mrg && mrg->BuildingPanel() && hm->husbandryHouse)
      mrg->BuildingPanel()->Active(hm->husbandryHouse);
    UITipsPanel::Show(TipType::LockTip);
    return;
  }
  ItemManager* items = ItemManager::Instance();
  ItemData* item = items ? items->Find(animalName) : nullptr;
  if (!item || item->count <= 0 || !hm->CanPlace(animalName)) {
    fv::Log::Warn("the animal {} cannot be placed; nothing is taken", animalName);
    return;
  }
  item->AddCount(-1);
  hm->SpawnAnimal(animalName);
  UnActive();
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report("Animal0");
}

void UISelectAnimalPanel::ToHunt() {
  gameObject()->SetActive(false);
  CloseAtOnce();
  if (HusbandryManager* hm = HusbandryManager::Instance()) hm->StartHuntingGame();
}

}  // namespace flint
