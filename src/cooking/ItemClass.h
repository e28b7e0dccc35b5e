#pragma once
// One category box of the warehouse: its entries in rows of four, sized to what it shows.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class RectTransform;
}

namespace flint {

class Item;

class ItemClass : public fv::Component {
 public:
  const char* TypeName() const override { return "ItemClass"; }

  // Refreshes every entry, counts the shown ones, then sizes the box (or hides it when it shows
  // none, or more than it has room for).
  void InitItemList();
  // The box's size for `shown` entries; zero when the box is hidden.
  static fv::Vector2 BoxSize(int shown);

  static constexpr int kColumns = 4;
  static constexpr float kWidth = 900.0f;
  static constexpr float kCellWidth = 220.0f;
  // Entries hang from the box's top edge under its caption band.
  static constexpr float kCaptionBand = 84.0f;
  // An entry's name hangs under its picture, so the entry sits this far above the middle of its
  // row to centre picture and name together; in the middle, the box's edge cut the names.
  static constexpr float kNameHang = 26.0f;

  std::vector<Item*> itemList;
  fv::RectTransform* rectTransform = nullptr;
  int activeCount = 0;
};

}  // namespace flint
