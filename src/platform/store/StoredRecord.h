#pragma once
// Reading a module's stored records within their bounds, and mending those past them.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/Store.h"

namespace fv {

// The records under one key of the store, held to that key's bounds. A read that has to leave
// something out (a list past its room, an entry too large or too deep) warns once, naming the
// key, and writes what it kept back, so the next start finds a record that fits and says
// nothing. Text that is no record at all gives nothing and is left as it is for the caller to
// report: it may still be rescued by hand.
template <class T>
class StoredRecord {
 public:
  StoredRecord(std::string key, RecordBounds bounds)
      : key_(std::move(key)), bounds_(std::move(bounds)) {}

  // The stored value, or nothing when the key is absent or holds no `T`. `base` is what a
  // record's members are laid over.
  std::optional<T> Read(T base = {}) const {
    if (!Store::HasKey(key_)) return std::nullopt;
    const std::string text = Store::GetString(key_);
    JsonUtil::Bounded<T> read = JsonUtil::ReadWithin<T>(text, bounds_, std::move(base));
    if (read.mended()) {
      Log::Warn("stored {} {}; what fits is stored back", key_, read.leftOut);
      Store::SetString(key_, JsonUtil::ToJson(*read.value));
    }
    return std::move(read.value);
  }
  // The stored value as Read gives it, but nothing is mended or written back: what a reader
  // that only looks (a forecast, a check) sees.
  std::optional<T> Peek(T base = {}) const {
    if (!Store::HasKey(key_)) return std::nullopt;
    return JsonUtil::ReadWithin<T>(Store::GetString(key_), bounds_, std::move(base)).value;
  }
  void Write(const T& value) const { Store::SetString(key_, JsonUtil::ToJson(value)); }
  bool Has() const { return Store::HasKey(key_); }
  void Delete() const { Store::DeleteKey(key_); }
  // The text as stored, for the warning of a reader that found no record in it.
  std::string Text() const { return Store::GetString(key_); }

  const std::string& key() const { return key_; }
  const RecordBounds& bounds() const { return bounds_; }

 private:
  std::string key_;
  RecordBounds bounds_;
};

}  // namespace fv
