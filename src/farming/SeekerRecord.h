#pragma once
// What the seed seeker keeps in the store: the map of its expedition and the finds that wait in
// its bag until the player collects them.

#include <vector>

#include "economy/Dictionary.h"
#include "foundation/StoredKey.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/StoredRecord.h"
#include "platform/store/StoredValue.h"
#include "rewards/GetItem.h"

namespace flint {

struct SeekerRecord {
  // The map of the current expedition, as its MapType value; 0 (the plain) while absent.
  static fv::StoredInt Map() { return {Dictionary::MapLocation, 0}; }
  // The finds waiting in the bag, list text of GetItem held to one entry per kind of seed (finds
  // of a kind add up in their entry); deleted once they are collected.
  static fv::StoredRecord<std::vector<GetItem>> Finds();

  static std::vector<StoredKey> Keys() {
    return {{Map().key()}, {Finds().key(), false, nullptr, [](const std::string& text) {
                              return fv::CheckRecordText(text, Finds().bounds());
                            }}};
  }
};

}  // namespace flint
