#pragma once
// One key of the store and the form its value takes there: what a module's record hands out
// instead of key texts, so the key and its form are written down once.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace fv {

// A whole number under one key, and what reading it gives while the key is absent.
class StoredInt {
 public:
  StoredInt(std::string key, int32_t fallback) : key_(std::move(key)), fallback_(fallback) {}

  int32_t Get() const { return Store::GetInt(key_, fallback_); }
  StoreWriteResult Set(int32_t value) const { return Store::SetInt(key_, value); }
  bool Has() const { return Store::HasKey(key_); }
  StoreWriteResult Delete() const { return Store::DeleteKey(key_); }

  const std::string& key() const { return key_; }
  int32_t fallback() const { return fallback_; }

 private:
  std::string key_;
  int32_t fallback_;
};

// A text under one key (a date-time, a date, a name), empty while the key is absent unless the
// reader says otherwise.
class StoredText {
 public:
  explicit StoredText(std::string key) : key_(std::move(key)) {}

  std::string Get(const std::string& fallback = "") const {
    return Store::GetString(key_, fallback);
  }
  StoreWriteResult Set(const std::string& value) const { return Store::SetString(key_, value); }
  bool Has() const { return Store::HasKey(key_); }
  StoreWriteResult Delete() const { return Store::DeleteKey(key_); }

  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

// Flags under one key as the boolean list text ("True|False|…").
class StoredFlags {
 public:
  explicit StoredFlags(std::string key) : key_(std::move(key)) {}

  // At most `most` flags: a list longer than its reader can use is not read past that.
  std::vector<bool> Get(size_t most = SIZE_MAX) const { return Store::GetBoolArray(key_, most); }
  // Writes one or more flags; an empty list writes nothing and gives false.
  bool Set(const std::vector<bool>& values) const { return Store::SetBoolArray(key_, values); }
  bool Has() const { return Store::HasKey(key_); }

  const std::string& key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace fv
