#pragma once
// The one look of an item entry in every list: a slot with the item's picture, a count plate and
// its name.

#include "platform/core/Math.h"

namespace fv {
class Transform;
}

namespace flint {

class Item;
class ItemData;

namespace kit {

// What a list adds to the common look.
struct ItemCellLook {
  bool isCanUse = false;
  bool showVitality = false;  // a "+N" badge for foods
  bool showCover = false;     // the cover over items never obtained
};

// An entry for `item` named after it, centred at the parent's centre (lists place their
// entries); a tap calls Item::Selected.
Item* ItemCell(fv::Transform* parent, ItemData* item, const ItemCellLook& look = {});

// The side of the square slot, in canvas units.
inline constexpr float kItemCellSize = 200.0f;
// The name under the slot keeps inside the slot's column, so lists can set cells 220 apart; a
// long name shrinks and wraps there instead of running into its neighbour's.
inline constexpr float kNameWidth = 218.0f;

}  // namespace kit
}  // namespace flint
