#pragma once
// The bounds every module reads its stored records within, by key, for checks made without a
// village (an import): each module's record says them for its own keys.

#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace flint {

// Why `entry` holds more than its module reads (a list past its room, a record past its
// bounds), or nothing when it fits or its key holds no record. Needs the content loaded.
std::optional<std::string> CheckStoredValue(const fv::StoreEntry& entry);

}  // namespace flint
