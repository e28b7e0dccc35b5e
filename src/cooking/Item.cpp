/*
 * Keeps one item entry in step with its stock and acts on taps. UpdateInfo reads the item's count,
 * hides the entry at zero and, for food, takes the vitality from the recipe of the same name; Feed
 * relies on that value. Selected passes a tap to onUse or, for food that cannot be used in place,
 * to the recipe window. ShowInGrid refreshes a whole list, then sizes the window and places
 * whatever stayed visible.
 */
#include "cooking/Item.h"

#include <algorithm>

#include "cooking/UICookingPanel.h"
#include "economy/EconomyRecords.h"
#include "economy/ItemData.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {

void Item::UpdateInfo() {
  if (!itemData) return;
  if (itemData->count > 0) {
    IconInit();
    gameObject()->SetActive(true);
  } else {
    gameObject()->SetActive(false);
  }
  if (itemData->type == ItemType::Food) {
    ItemManager* items = ItemManager::Instance();
    const FormulaData* formula = items ? items->FindFormula(itemData->name()) : nullptr;
    // A food authored without a recipe still shows; it just restores nothing, so it is never
    // eaten for nothing (see Feed).
    if (!formula)
      fv::Log::WarnOnce("norecipe:" + itemData->name(),
                        "the food " + itemData->name() + " has no recipe of the same name");
    // Looked up even when the stock is zero, so the value is right for an entry shown by other
    // means.
    addVitality = formula ? formula->addVitality : 0;
    if (vitalityText) vitalityText->SetText(formula ? "+" + std::to_string(addVitality) : "");
  }
}

void Item::IconInit() {
  if (!itemData) return;
  if (icon) {
    icon->SetSprite(itemData->itemBag());
    icon->SetNativeSize();
  }
  if (countText) countText->SetText(Common::GetStrByIntger(itemData->count));
  // Comes after SetNativeSize, as the scale is meant to act on the sprite's own size.
  ScaleFitter();
}

void Item::ScaleFitter() {
  if (!icon) return;
  float scale = 1.0f;
  switch (itemData->type) {
    case ItemType::Seed:
      scale = kSeedScale;
      break;
    case ItemType::Animal:
      scale = kAnimalScale;
      break;
    case ItemType::Food:
      // Food returns before the scale is set, so its picture keeps the scale it was given when
      // built.
      return;
    case ItemType::Resource:
    case ItemType::Product:
      scale = 1.0f;
      break;
  }
  icon->transform()->SetLocalScale({scale, scale, 1});
}

void Item::Selected() {
  if (!itemData) return;
  // A view-only entry reacts whatever the stock. A handler replaces the default of opening the
  // recipe, and items other than food do nothing without one.
  if (!isCanUse) {
    if (onUse) {
      onUse(*this);
    } else if (itemData->type == ItemType::Food) {
      OpenRecipe();
    }
    return;
  }
  if (itemData->count <= 0) {
    UITipsPanel::Show(TipType::ItemsTip);
    return;
  }
  if (onUse) onUse(*this);
  // Checked again because the handler may have used up the last one.
  if (itemData->count <= 0) gameObject()->SetActive(false);
}

void Item::Feed() {
  if (!itemData) return;
  // Without a worker there is no one to feed: nothing happens, not even a tip.
  UIMrg* mrg = UIMrg::Instance();
  NPC* npc = mrg && mrg->NPCDetail() ? mrg->NPCDetail()->selectedNPC : nullptr;
  if (!npc || addVitality <= 0) return;
  if (itemData->count <= 0) {
    UITipsPanel::Show(TipType::ItemsTip);
    return;
  }
  // Fullness is judged before the meal, so a worker one point short still eats a whole portion.
  // The tests come before the sound and the stock change, so a refused meal costs nothing.
  if (npc->nowVitality >= npc->maxVitality) {
    UITipsPanel::Show(TipType::StaminaFullTip);
    return;
  }
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Eat", 1.0f);
  itemData->AddCount(-1);
  if (countText) countText->SetText(Common::GetStrByIntger(itemData->count));
  npc->VitalityCount(addVitality);
}

void Item::OpenRecipe() {
  if (!itemData || itemData->type != ItemType::Food) return;
  UIMrg* mrg = UIMrg::Instance();
  if (UICookingPanel* cooking = mrg ? mrg->CookingPanel() : nullptr)
    cooking->OpenFormula(itemData->name());
}

// Asks whether a count record exists, not how large it is. The cover is only taken off here, never
// put back.
void Item::JudgeUnknown() {
  if (unknown && unknown->activeSelf() && itemData &&
      EconomyRecords::ItemCount(itemData->name()).Has())
    unknown->SetActive(false);
}

int Item::ShowInGrid(const std::vector<Item*>& entries, const Grid& grid, fv::Transform* window) {
  int shown = 0;
  for (Item* entry : entries) {
    if (!entry) continue;
    // Must run before the counting, since it decides whether the entry is active.
    entry->UpdateInfo();
    if (entry->gameObject()->activeSelf()) ++shown;
  }
  // Few entries narrow the grid, and the minimum of 1 keeps the column count usable when none are
  // shown. Rows round up: 5 entries in a 4-column grid give (5 + 3) / 4 = 2 rows.
  const int columns = std::clamp(shown, 1, grid.columns);
  const int rows = (shown + grid.columns - 1) / grid.columns;
  const float width =
      shown == 0 ? grid.nothingSize.x
                 : std::max(grid.minWindowWidth,
                            static_cast<float>(columns) * grid.cellWidth + 2 * grid.sideMargin);
  const float height =
      shown == 0 ? grid.nothingSize.y
                 : grid.titleBand + static_cast<float>(rows) * grid.cellHeight + grid.bottomMargin;
  if (auto* rect = dynamic_cast<fv::RectTransform*>(window)) rect->SetSizeDelta({width, height});
  // Cells hang from the window's top edge, so the grid stays under the title whatever the height.
  int placed = 0;
  for (Item* entry : entries) {
    if (!entry || !entry->gameObject()->activeSelf()) continue;
    if (auto* rect = dynamic_cast<fv::RectTransform*>(entry->transform())) {
      // Counts visible entries, so hidden ones leave no gap. With 5 shown in 4 columns, the last
      // has placed 4: column 0, row 1. With 2 shown, the cells sit half a cell left and right of
      // the centre.
      const int col = placed % columns, row = placed / columns;
      rect->SetAnchoredPosition(
          {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.0f) * grid.cellWidth,
           height / 2 - grid.titleBand - (static_cast<float>(row) + 0.5f) * grid.cellHeight});
    }
    ++placed;
  }
  return shown;
}

}  // namespace flint
