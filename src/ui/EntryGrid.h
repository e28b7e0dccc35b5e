#pragma once
// Rows of list entries: the shown ones placed one after another, centred, so a missing entry
// leaves no gap.

#include <vector>

#include "platform/core/Math.h"

namespace fv {
class Transform;
}

namespace flint {

class EntryGrid {
 public:
  // Places every active cell of `cells` in rows of at most `maxColumns`, centred on the parent's
  // middle, the first row's top edge at `top` (parent units, from its centre). Gives the number of
  // rows used.
  static int Place(const std::vector<fv::Transform*>& cells, int maxColumns, fv::Vector2 cellSize,
                   float top);
  // The columns a grid of `shown` cells uses: all of them up to `maxColumns`, and at least one.
  static int Columns(int shown, int maxColumns);
};

}  // namespace flint
