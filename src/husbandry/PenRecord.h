#pragma once
// What the pen keeps in the store: every placed animal, written whenever the list changes.

#include <vector>

#include "economy/Dictionary.h"
#include "foundation/StoredKey.h"
#include "husbandry/LivestockInfo.h"
#include "platform/store/StoredRecord.h"

namespace flint {

struct PenRecord {
  // List text of LivestockInfo, held to `room` animals: as many as the pen can ever hold.
  static fv::StoredRecord<std::vector<LivestockInfo>> Animals(int room) {
    return {Dictionary::Husbandry, LivestockListBounds(room)};
  }

  // As many animals as the pen of the content can ever hold.
  static int Room();

  // Needs the content loaded: the pen's hut bounds the list.
  static std::vector<StoredKey> Keys();
};

}  // namespace flint
