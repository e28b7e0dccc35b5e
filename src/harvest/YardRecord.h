#pragma once
// What the yard keeps in the store: the wood and the stone that wait in their storages.

#include <vector>

#include "economy/Dictionary.h"
#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct YardRecord {
  // What waits in the wood storage; 0 while absent.
  static fv::StoredInt Wood() { return {Dictionary::WoodStorage, 0}; }
  // What waits in the stone storage; 0 while absent.
  static fv::StoredInt Stone() { return {Dictionary::StoneStorage, 0}; }

  static std::vector<StoredKey> Keys() { return {{Wood().key()}, {Stone().key()}}; }
};

}  // namespace flint
