#pragma once
// What the blessing keeps in the store: its kind and when it ends.

#include <vector>

#include "economy/Dictionary.h"
#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct BlessRecord {
  // The BlessType of the blessing granted last, as its number; 0 (the fox) while absent.
  static fv::StoredInt Kind() { return {Dictionary::BuffType, 0}; }
  // Date-time text: when the blessing granted last ends.
  static fv::StoredText End() { return fv::StoredText(Dictionary::BuffTime); }

  static std::vector<StoredKey> Keys() { return {{Kind().key()}, {End().key(), false}}; }
};

}  // namespace flint
