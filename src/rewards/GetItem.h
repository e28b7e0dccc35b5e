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

}  // namespace flint
