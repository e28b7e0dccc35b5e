/*
 * Shows the book's entries in pages of 16 by switching their objects on and off. Refresh rereads
 * counts and covers, then shows the current page again, so the reader's place survives reopening.
 */
#include "cooking/UIStatisticsPanel.h"

#include <algorithm>

#include "cooking/Item.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace flint {

void UIStatisticsPanel::Active() {
  if (!GameManager::isCompletedGuide) return;
  // Counts change between openings (harvests, cooking, feeding), so they are read at each one,
  // not only the first.
  Refresh();
  OpenPlain();
}

void UIStatisticsPanel::Refresh() {
  for (Item* entry : itemList) {
    if (!entry) continue;
    // IconInit rather than UpdateInfo, which would hide items at zero stock; here paging alone
    // decides what shows.
    entry->IconInit();
    entry->JudgeUnknown();
  }
  ShowPage(page);
}

void UIStatisticsPanel::UnActive() {
  ClosePlain();
}

int UIStatisticsPanel::PageCount() const {
  // 17 entries give (17 + 15) / 16 = 2 pages; an empty list still gives 1, which keeps ShowPage's
  // clamp range valid.
  return std::max<int>(1, (static_cast<int>(itemList.size()) + kPageSize - 1) / kPageSize);
}

void UIStatisticsPanel::ShowPage(int index) {
  page = std::clamp(index, 0, PageCount() - 1);
  // The page comes from the slot in the list, so a null entry leaves its place empty.
  for (size_t i = 0; i < itemList.size(); ++i)
    if (itemList[i]) itemList[i]->gameObject()->SetActive(static_cast<int>(i) / kPageSize == page);
  if (pageText) pageText->SetText(std::to_string(page + 1) + " / " + std::to_string(PageCount()));
  if (prevBtn) prevBtn->SetInteractable(page > 0);
  if (nextBtn) nextBtn->SetInteractable(page < PageCount() - 1);
}

}  // namespace flint
