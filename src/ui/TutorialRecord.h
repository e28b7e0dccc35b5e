#pragma once
// What a new player's first play keeps in the store: whether the story was seen to its end and
// whether the tutorial was completed. Only their presence counts; both hold 1.

#include <vector>

#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct TutorialRecord {
  // Stored when the tutorial is completed; while it is absent a start wipes the store and the
  // tutorial runs again.
  static fv::StoredInt Completed() { return {"Guide", 0}; }
  // Stored when the intro story has been seen to its end.
  static fv::StoredInt StorySeen() { return {"Story", 0}; }

  static std::vector<StoredKey> Keys() { return {{Completed().key()}, {StorySeen().key()}}; }
};

}  // namespace flint
