#include "scenes/StoredRecordBounds.h"

#include "foundation/Modules.h"

namespace flint {

std::optional<std::string> CheckStoredValue(const fv::StoreEntry& entry) {
  const std::string* text = std::get_if<std::string>(&entry.value);
  if (!text) return std::nullopt;
  // The module that owns the key holds its text to what its reader reads.
  for (const GameModule* m : Modules::All())
    for (const StoredKey& key : m->Keys())
      if (key.Matches(entry.key)) return key.check ? key.check(*text) : std::nullopt;
  return std::nullopt;
}

}  // namespace flint
