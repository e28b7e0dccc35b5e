#pragma once
// What the welcome-back pay keeps in the store until it is collected. The moment the time away
// counts from is the economy's (EconomyRecords::LastRun), which the 60-second cycle stores.

#include <vector>

#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct OfflineRecord {
  // The minutes of time away shown and not yet collected; absent once collected.
  static fv::StoredInt PendingMinutes() { return {"OfflinePending", 0}; }

  static std::vector<StoredKey> Keys() { return {{PendingMinutes().key()}}; }
};

}  // namespace flint
