/*
 * Lays out the active cells in two passes: the first counts them to fix the columns, the second
 * fills the rows in list order.
 */
#include "ui/EntryGrid.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace flint {

int EntryGrid::Columns(int shown, int maxColumns) {
  // At least one column keeps Place from dividing by zero when nothing is shown; maxColumns must
  // be 1 or more.
  return std::clamp(shown, 1, maxColumns);
}

int EntryGrid::Place(const std::vector<fv::Transform*>& cells, int maxColumns, fv::Vector2 cellSize,
                     float top) {
  int shown = 0;
  for (fv::Transform* t : cells)
    if (t && t->gameObject()->activeSelf()) ++shown;
  const int columns = Columns(shown, maxColumns);
  int placed = 0;
  for (fv::Transform* t : cells) {
    if (!t || !t->gameObject()->activeSelf()) continue;
    const int col = placed % columns, row = placed / columns;
    // Three columns 100 wide stand at x -100, 0 and 100; a short last row fills from the left.
    if (auto* rect = dynamic_cast<fv::RectTransform*>(t))
      rect->SetAnchoredPosition(
          {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.0f) * cellSize.x,
           top - (static_cast<float>(row) + 0.5f) * cellSize.y});
    ++placed;
  }
  // Rounds up: 7 cells in 3 columns use 3 rows, and no cells use 0.
  return (shown + columns - 1) / columns;
}

}  // namespace flint
