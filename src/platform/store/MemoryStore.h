#pragma once
// A store that lives only as long as the process: the default for tests and tools.

#include <map>

#include "platform/store/KeyValueStore.h"

namespace fv {

// Keeps every key in memory; nothing survives the process.
class MemoryStore : public KeyValueStore {
 public:
  StoreWriteResult SetInt(const std::string& key, int32_t value) override {
    values_[key] = value;
    return {};
  }
  StoreWriteResult SetString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    return {};
  }
  std::optional<StoreValue> Get(const std::string& key) override;
  bool HasKey(const std::string& key) override { return values_.contains(key); }
  StoreWriteResult DeleteKey(const std::string& key) override {
    values_.erase(key);
    return {};
  }
  StoreWriteResult DeleteAll() override {
    values_.clear();
    return {};
  }
  std::vector<StoreEntry> Entries() override;

 private:
  std::map<std::string, StoreValue> values_;
};

}  // namespace fv
