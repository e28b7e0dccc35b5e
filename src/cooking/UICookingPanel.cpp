#include "cooking/UICookingPanel.h"

#include "cooking/Formula.h"
#include "cooking/FormulaPoint.h"
#include "cooking/Item.h"
#include "cooking/UIStatisticsPanel.h"
#include "cooking/UIWarehousePanel.h"
#include "economy/ItemManager.h"
#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/UIMrg.h"

namespace flint {

void UICookingPanel::OnEnable() {
  ShowFormula();
}

void UICookingPanel::Active() {
  if (isOpen) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Pot", 1.0f);
  OpenScaling([this] {
    // The entries show the food's stock, which cooking and eating change between openings.
    for (Item* entry : itemList)
      if (entry) entry->IconInit();
  });
}

void UICookingPanel::UnActive() {
  if (!isOpen) return;
  if (formula) formula->CloseWithPot();
  CloseScaling(false);
  // A recipe opened from the warehouse or the book cooks over them: they show the new counts.
  UIMrg* mrg = UIMrg::Instance();
  if (!mrg) return;
  if (UIWarehousePanel* warehouse = mrg->WarehousePanel();
      warehouse && warehouse->gameObject()->activeSelf())
    warehouse->Refresh();
  if (UIStatisticsPanel* book = mrg->StatisticsPanel(); book && book->gameObject()->activeSelf())
    book->Refresh();
}

void UICookingPanel::ShowFormula() {
  for (FormulaPoint* point : pointList)
    if (point) point->JudgePoint();
}

void UICookingPanel::OpenFormula(const std::string& fName) {
  ItemManager* items = ItemManager::Instance();
  const FormulaData* recipe = items ? items->FindFormula(fName) : nullptr;
  if (!recipe) {
    fv::Log::Warn("no recipe named {}; the recipe window stays closed", fName);
    return;
  }
  if (!gameObject()->activeSelf()) Active();
  // Refused while the pot still shrinks from a close: a recipe window must not stand alone.
  if (!gameObject()->activeSelf()) return;
  if (formula) formula->Init(recipe);
}

}  // namespace flint
