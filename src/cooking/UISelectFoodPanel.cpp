/*
 * Runs the food choice: opening refreshes the food entries, gives them their use and fits the
 * window to those in stock. Feeding goes through each entry's onUse, while the advertisement acts
 * on the worker selected in the worker panel. The panel listens for the advertisement's payout
 * only between OnEnable and OnDisable, and closes when it comes.
 */
#include "cooking/UISelectFoodPanel.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "cooking/Item.h"
#include "cooking/UICookingPanel.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/EntryGrid.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

NPC* SelectedWorker() {
  UIMrg* mrg = UIMrg::Instance();
  return mrg && mrg->NPCDetail() ? mrg->NPCDetail()->selectedNPC : nullptr;
}

}  // namespace

void UISelectFoodPanel::OnEnable() {
  Tool::EventRegister::EventStartListening<VitalityAdPaidEvent>(this);
}

void UISelectFoodPanel::OnDisable() {
  Tool::EventRegister::EventStopListening<VitalityAdPaidEvent>(this);
}

void UISelectFoodPanel::Active() {
  OpenScaling([this] { Fill(); });
}

void UISelectFoodPanel::Fill() {
  int shown = 0;
  for (Item* entry : foodList) {
    if (!entry) continue;
    // Set on every fill, so a tap feeds the worker whatever use the entry had before.
    entry->onUse = [](Item& food) { food.Feed(); };
    // UpdateInfo shows or hides the entry by its stock, so it must run before activeSelf is read.
    entry->UpdateInfo();
    if (entry->gameObject()->activeSelf()) ++shown;
  }
  if (nothing) nothing->SetActive(shown == 0);
  if (adItem) adItem->SetActive(shown > 0);
  // The advertisement entry takes the cell after the last food, so the grid has no gap; the
  // window fits the rows, with a height of its own for the no-food note.
  std::vector<fv::Transform*> cells;
  for (Item* entry : foodList)
    if (entry) cells.push_back(entry->transform());
  if (adItem) cells.push_back(adItem->transform());
  // The advertisement counts as a cell only beside food. With 5 foods shown the count is 6; in 4
  // columns that makes 2 rows, a width of 4 * 220 + 140 = 1020 and a height of 170 + 540 + 90 =
  // 800.
  const int count = shown + (adItem && shown > 0 ? 1 : 0);
  const int columns = EntryGrid::Columns(count, kColumns);
  const int rows = (count + columns - 1) / columns;
  const float width =
      shown == 0
          ? kNothingWidth
          : std::max(kMinWindowWidth, static_cast<float>(columns) * kCellWidth + 2 * kSideMargin);
  const float height = shown == 0
                           ? kNothingHeight
                           : kTitleBand + static_cast<float>(rows) * kCellHeight + kBottomMargin;
  if (auto* window = dynamic_cast<fv::RectTransform*>(win)) window->SetSizeDelta({width, height});
  EntryGrid::Place(cells, kColumns, {kCellWidth, kCellHeight}, height / 2 - kTitleBand);
}

void UISelectFoodPanel::UnActive() {
  CloseScaling(false, [] {
    UIMrg* mrg = UIMrg::Instance();
    if (UINPCDetail* detail = mrg ? mrg->NPCDetail() : nullptr) detail->UpdateInfo();
  });
}

void UISelectFoodPanel::ToCooking() {
  UnActive();
  UIMrg* mrg = UIMrg::Instance();
  if (UICookingPanel* cooking = mrg ? mrg->CookingPanel() : nullptr) cooking->Active();
}

void UISelectFoodPanel::ViewAd() {
  NPC* npc = SelectedWorker();
  if (!npc) return;
  // Vitality equal to the maximum counts as full and brings the tip instead of the advertisement.
  if (npc->nowVitality < npc->maxVitality) {
    if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::AddVitality);
  } else {
    UITipsPanel::Show(TipType::StaminaFullTip);
  }
}

void UISelectFoodPanel::CloseAfterAd() {
  if (!gameObject()->activeSelf()) return;
  if (isOpen) {
    UnActive();
  } else {
    // Active without isOpen means the panel is not in its settled open state, so the ordinary
    // close does not apply.
    CloseAtOnce();
  }
}

}  // namespace flint
