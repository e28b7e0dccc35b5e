#include "platform/app/SaveFile.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/store/RecordBounds.h"
#include "platform/time/Culture.h"

namespace fv {
namespace {

using nlohmann::json;

// FNV-1a over the keys' own text: it tells a damaged or edited file from a sound one; it is
// no seal against someone who means to forge a save.
std::string Checksum(const std::string& text) {
  // The constants and the order of xor and multiply are part of the file format: changing them
  // makes Read refuse files already written.
  uint64_t h = 1469598103934665603ull;
  // Read as unsigned so that a byte above 127 is not sign-extended into the high bits of the sum.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return fmt::format("{:016x}", h);
}

// The member `name` of an object, or null: a read-only lookup of a missing member is undefined.
const json* Member(const json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// A whole number a stored integer holds; an unsigned one past the top would wrap on reading.
bool IsInt32(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
  return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

// Keeps the order of the entries, which the checksum depends on. "int" and "text" are the words
// Read accepts for a type.
json KeysOf(const std::vector<StoreEntry>& entries) {
  json keys = json::array();
  for (const StoreEntry& e : entries) {
    if (e.Kind() == StoreKind::Int)
      keys.push_back({{"key", e.key}, {"type", "int"}, {"value", std::get<int32_t>(e.value)}});
    else
      keys.push_back({{"key", e.key}, {"type", "text"}, {"value", std::get<std::string>(e.value)}});
  }
  return keys;
}

// Conversions of one text between two cultures, each culture set in turn.
struct DateTexts {
  std::string from, to;

  // The text in `to`'s form when it is a date text of `from`, else nothing.
  std::optional<std::string> Convert(const std::string& text) const {
    Culture::Set(from);
    // Parsing alone is not enough: the text must also come back unchanged when formatted, so a
    // text merely resembling a date stays as it is. The culture is left on `from` or `to`, and
    // ConvertTo restores it.
    if (auto t = Culture::ParseGeneral(text); t && Culture::FormatGeneral(*t) == text) {
      Culture::Set(to);
      return Culture::FormatGeneral(*t);
    }
    if (auto d = Culture::ParseShortDate(text); d && Culture::FormatShortDate(*d) == text) {
      Culture::Set(to);
      return Culture::FormatShortDate(*d);
    }
    return std::nullopt;
  }

  // A key whose end is a short date of `from` ("FishTask12/22/2026"), with that end rewritten.
  std::optional<std::string> ConvertKey(const std::string& key) const {
    Culture::Set(from);
    // Tries the longest tail first. For "FishTask12/22/2026" in a month-first culture, start 8
    // gives "12/22/2026" and wins before "2/22/2026", which is a date too but the wrong one.
    for (size_t start = 0; start < key.size(); ++start) {
      const std::string tail = key.substr(start);
      if (tail.size() > 16 || tail.front() < '0' || tail.front() > '9') continue;
      if (auto d = Culture::ParseShortDate(tail); d && Culture::FormatShortDate(*d) == tail) {
        Culture::Set(to);
        return key.substr(0, start) + Culture::FormatShortDate(*d);
      }
    }
    return std::nullopt;
  }

  // Records keep their members in their stored order, so they are read as ordered JSON.
  void ConvertJson(nlohmann::ordered_json& node) const {
    // Only values are converted; member names inside a record stay as they are.
    if (node.is_string()) {
      if (auto converted = Convert(node.get<std::string>())) node = *converted;
    } else if (node.is_structured()) {
      for (auto& child : node) ConvertJson(child);
    }
  }
};

}  // namespace

std::string SaveFile::Write() const {
  const json keys = KeysOf(entries);
  const json file = {{"format", kFormat},
                     {"version", kVersion},
                     {"culture", culture},
                     {"checksum", Checksum(keys.dump())},
                     {"keys", keys}};
  return file.dump(1) + "\n";
}

std::optional<SaveFile> SaveFile::Read(const std::string& text, std::string* error, Fault* fault) {
  Fault ignored = Fault::Foreign;
  Fault& why = fault ? *fault : ignored;
  // Refused before it is parsed: writing a deeply nested value back out (for the checksum)
  // would recurse once a level and overflow the stack.
  if (!JsonWithinDepth(text, kDeepestNesting)) {
    why = Fault::Foreign;
    *error = "it is not a saved game of Flintvale";
    return std::nullopt;
  }
  json file = json::parse(text, nullptr, false);
  // A file is anybody's: every member is looked at only once it is there with the right kind.
  const json* format = file.is_object() ? Member(file, "format") : nullptr;
  if (!format || !format->is_string() || *format != kFormat) {
    why = Fault::Foreign;
    *error = "it is not a saved game of Flintvale";
    return std::nullopt;
  }
  if (!file["version"].is_number_integer() || file["version"].get<int>() != kVersion) {
    why = Fault::Version;
    *error = fmt::format("it is a save of format version {}, and this game reads version {}",
                         file["version"].dump(), kVersion);
    return std::nullopt;
  }
  const json& keys = file["keys"];
  if (!keys.is_array() || !file["culture"].is_string() || !file["checksum"].is_string() ||
      file["checksum"].get<std::string>() != Checksum(keys.dump())) {
    why = Fault::Damaged;
    *error = "it is damaged: its checksum does not match its keys";
    return std::nullopt;
  }
  SaveFile out;
  out.culture = file["culture"].get<std::string>();
  for (const json& k : keys) {
    const json* key = k.is_object() ? Member(k, "key") : nullptr;
    const json* type = k.is_object() ? Member(k, "type") : nullptr;
    const json* value = k.is_object() ? Member(k, "value") : nullptr;
    const bool shaped =
        key && key->is_string() && type && value &&
        ((*type == "int" && IsInt32(*value)) || (*type == "text" && value->is_string()));
    if (!shaped) {
      why = Fault::Damaged;
      *error = fmt::format("it holds a key that is not a key of a saved game: {}",
                           k.dump().substr(0, 80));
      return std::nullopt;
    }
    if (*type == "int")
      out.entries.push_back({key->get<std::string>(), value->get<int32_t>()});
    else
      out.entries.push_back({key->get<std::string>(), value->get<std::string>()});
  }
  return out;
}

void SaveFile::ConvertTo(const std::string& target) {
  // The names are read back from Culture after being set, so both are compared as Culture reports
  // them.
  const std::string previous = Culture::Name();
  Culture::Set(target);
  const std::string to = Culture::Name();
  Culture::Set(culture);
  const std::string from = Culture::Name();
  if (from != to) {
    const DateTexts dates{from, to};
    for (StoreEntry& e : entries) {
      if (auto key = dates.ConvertKey(e.key)) e.key = *key;
      std::string* text = std::get_if<std::string>(&e.value);
      if (!text) continue;
      // The whole text is tried as a date first; only then is one that opens like JSON searched
      // for dates. One that does not parse is left alone, and one that does is stored again in
      // compact form.
      if (auto converted = dates.Convert(*text)) {
        *text = *converted;
      } else if (!text->empty() && (text->front() == '{' || text->front() == '[')) {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(*text, nullptr, false);
        if (!record.is_discarded()) {
          dates.ConvertJson(record);
          *text = record.dump();
        }
      }
    }
  }
  culture = to;
  Culture::Set(previous);
}

}  // namespace fv
