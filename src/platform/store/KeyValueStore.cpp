/*
 * Supplies the parts of the store that rest on its virtual calls: the default batch of changes,
 * the typed getters and the wording of a fault. Both getters fetch the raw value through Get and
 * convert it when the key holds the other kind, and GetInt leaves it to ParseInt32 to decide which
 * texts count as integers.
 */
#include "platform/store/KeyValueStore.h"

#include <charconv>

#include "platform/core/Log.h"

namespace fv {

const char* StoreFaultText(StoreFault fault) {
  switch (fault) {
    case StoreFault::None:
      return "saved";
    case StoreFault::DiskFull:
      return "the disk is full";
    case StoreFault::Locked:
      return "the saved game is locked by another program";
    case StoreFault::ReadOnly:
      return "the data folder is read-only";
    case StoreFault::Failed:
      return "the saved game cannot be written";
  }
  return "the saved game cannot be written";
}

std::optional<int32_t> ParseInt32(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars rejects a leading '+', which people do type in `store set`.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole text must be used up and fit: "12x" stops at the x, "2147483648" is one past the
  // range, and "+-5" kept its plus above, so each gives nothing.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

StoreWriteResult KeyValueStore::ApplyAll(const std::vector<StoreChange>& changes) {
  for (const StoreChange& c : changes) {
    StoreWriteResult result;
    switch (c.kind) {
      case StoreChange::Kind::Set:
        if (const int32_t* i = std::get_if<int32_t>(&c.value))
          result = SetInt(c.key, *i);
        else
          result = SetString(c.key, std::get<std::string>(c.value));
        break;
      case StoreChange::Kind::Delete:
        result = DeleteKey(c.key);
        break;
      case StoreChange::Kind::DeleteAll:
        result = DeleteAll();
        break;
    }
    // The refusal itself is handed back, so its fault and detail reach the caller; an empty list
    // falls through to success.
    if (!result.ok()) return result;
  }
  return {};
}

int32_t KeyValueStore::GetInt(const std::string& key, int32_t def) {
  std::optional<StoreValue> v = Get(key);
  if (!v) return def;
  if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
  // A StoreValue has just two kinds, so what is not an integer here is a text.
  const std::string& text = std::get<std::string>(*v);
  if (std::optional<int32_t> parsed = ParseInt32(text)) return *parsed;
  Log::Warn("store key \"{}\" holds the text \"{}\", not an integer; using {}", Log::Excerpt(key),
            Log::Excerpt(text), def);
  return def;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) {
  std::optional<StoreValue> v = Get(key);
  if (!v) return def;
  if (const int32_t* i = std::get_if<int32_t>(&*v)) return std::to_string(*i);
  return std::get<std::string>(*v);
}

}  // namespace fv
