/*
 * Reads return copies, so callers cannot change the map through them.
 */
#include "platform/store/MemoryStore.h"

namespace fv {

std::optional<StoreValue> MemoryStore::Get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::vector<StoreEntry> MemoryStore::Entries() {
  std::vector<StoreEntry> out;
  out.reserve(values_.size());
  // The map iterates in key order, so no sort is needed.
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

}  // namespace fv
