#pragma once
// One gained item and its amount: an entry of a reward list or of the seed seeker's finds.

#include <string>

#include "platform/store/JsonUtil.h"

namespace flint {

// `itemName` is a resource ("Meat", "Wood", "Stone") or a catalogue item's name.
struct GetItem {
  std::string itemName;
  int getCount = 0;

  GetItem() = default;
  GetItem(std::string name, int count) : itemName(std::move(name)), getCount(count) {}
  bool operator==(const GetItem&) const = default;
};

FV_RECORD(GetItem, itemName, getCount)

// A stored list of gained items with no more than `kinds` entries (one per kind of item).
inline fv::RecordBounds GetItemListBounds(size_t kinds) {
  return {kinds > 0 ? kinds : 1, 512, 128, 2};
}

}  // namespace flint
