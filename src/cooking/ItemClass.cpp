#include "cooking/ItemClass.h"

#include <algorithm>

#include "cooking/InventoryContent.h"
#include "cooking/Item.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace flint {

fv::Vector2 ItemClass::BoxSize(int shown) {
  // Zero height doubles as the sign to hide the box: 5 entries give 600, but 13 give 0.
  if (shown <= 0 || shown > InventoryContent::kMaxBoxEntries) return {0, 0};
  if (shown <= 4) return {kWidth, 350};
  if (shown <= 8) return {kWidth, 600};
  return {kWidth, 800};
}

void ItemClass::InitItemList() {
  activeCount = 0;
  for (Item* entry : itemList) {
    if (!entry) continue;
    entry->UpdateInfo();
    if (entry->gameObject()->activeSelf()) ++activeCount;
  }
  const fv::Vector2 size = BoxSize(activeCount);
  gameObject()->SetActive(size.y > 0);
  if (size.y <= 0) return;
  if (rectTransform) rectTransform->SetSizeDelta(size);
  // Rows share the height under the caption, so three rows fit the tallest box as one fits the
  // smallest.
  const int rows = (activeCount + kColumns - 1) / kColumns;
  const float rowHeight = (size.y - kCaptionBand) / static_cast<float>(rows);
  int placed = 0;
  for (Item* entry : itemList) {
    if (!entry || !entry->gameObject()->activeSelf()) continue;
    if (auto* rect = dynamic_cast<fv::RectTransform*>(entry->transform())) {
      // Each row centred on its own entries, so a short row leaves no empty end.
      const int col = placed % kColumns, row = placed / kColumns;
      const int inRow = std::min(kColumns, activeCount - row * kColumns);
      rect->SetAnchoredPosition(
          {(static_cast<float>(col) - static_cast<float>(inRow - 1) / 2.0f) * kCellWidth,
           size.y / 2 - kCaptionBand - (static_cast<float>(row) + 0.5f) * rowHeight + kNameHang});
    }
    ++placed;
  }
}

}  // namespace flint
