/*
 * Loads one JSON content file and hands out typed fields from it, collecting faults instead of
 * stopping at the first. The typed getters find their value through Field, check its JSON type,
 * and on a fault record it and give back an empty or zero value, so the caller can carry on
 * reading. A result is therefore only meaningful once the collected errors have been looked at.
 */
#include "foundation/ContentReader.h"

#include <fstream>

#include "platform/core/Paths.h"

namespace flint {

ContentReader::ContentReader(std::string file) : file_(fv::Paths::ContentName() + "/" + file) {
  std::ifstream in(fv::Paths::Content() + "/" + file);
  if (!in) {
    errors_.push_back(file_ + ": cannot be read");
    // An empty object stands in for the content, so a lookup on the root reports a missing field
    // instead of failing.
    root_ = nlohmann::json::object();
    return;
  }
  try {
    root_ = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    errors_.push_back(file_ + ": not valid JSON: " + e.what());
    root_ = nlohmann::json::object();
  }
}

void ContentReader::Fail(const std::string& where, const std::string& problem) {
  errors_.push_back(file_ + ": " + where + ": " + problem);
}

const nlohmann::json* ContentReader::Field(const nlohmann::json& obj, const std::string& where,
                                           const char* field) {
  const std::string path = where.empty() ? field : where + "." + field;
  if (!obj.is_object() || !obj.contains(field)) {
    Fail(path, "missing");
    return nullptr;
  }
  // The contains test above must come first, because reading an absent key from a const json
  // object is undefined. The pointer refers into `obj` and lives no longer than it does.
  return &obj[field];
}

const nlohmann::json& ContentReader::Array(const nlohmann::json& obj, const std::string& where,
                                           const char* field) {
  // Static because a reference to it is returned and must outlive the call.
  static const nlohmann::json kEmpty = nlohmann::json::array();
  const nlohmann::json* v = Field(obj, where, field);
  if (!v) return kEmpty;
  if (!v->is_array()) {
    Fail(where.empty() ? field : where + "." + field, "expected a list");
    return kEmpty;
  }
  return *v;
}

std::string ContentReader::Text(const nlohmann::json& obj, const std::string& where,
                                const char* field) {
  const nlohmann::json* v = Field(obj, where, field);
  if (!v) return {};
  if (!v->is_string()) {
    Fail(where + "." + field, "expected a text, found " + v->dump());
    return {};
  }
  return v->get<std::string>();
}

int ContentReader::Int(const nlohmann::json& obj, const std::string& where, const char* field) {
  const nlohmann::json* v = Field(obj, where, field);
  if (!v) return 0;
  // A number written with a decimal point fails here, even 4.0; Float takes both 4 and 4.0.
  if (!v->is_number_integer()) {
    Fail(where + "." + field, "expected a whole number, found " + v->dump());
    return 0;
  }
  return v->get<int>();
}

float ContentReader::Float(const nlohmann::json& obj, const std::string& where, const char* field) {
  const nlohmann::json* v = Field(obj, where, field);
  if (!v) return 0;
  if (!v->is_number()) {
    Fail(where + "." + field, "expected a number, found " + v->dump());
    return 0;
  }
  return v->get<float>();
}

std::vector<std::string> ContentReader::TextList(const nlohmann::json& obj,
                                                 const std::string& where, const char* field) {
  std::vector<std::string> out;
  const nlohmann::json& list = Array(obj, where, field);
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      Fail(where + "." + field + "[" + std::to_string(i) + "]", "expected a text");
      // A bad entry is dropped, so later ones move up: ["a", 5, "b"] gives "a" and "b", with the
      // fault reported at [1].
      continue;
    }
    out.push_back(list[i].get<std::string>());
  }
  return out;
}

int ContentReader::Enum(const nlohmann::json& obj, const std::string& where, const char* field,
                        const std::vector<std::string>& names) {
  const std::string text = Text(obj, where, field);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  // Text has already reported a field that is missing or not a string, so only an unknown name is
  // reported here, which keeps it to one fault per field. The 0 returned afterwards is also the
  // index of the first name.
  if (obj.contains(field) && obj[field].is_string()) {
    std::string all;
    for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
    Fail(where + "." + field, "expected one of " + all + ", found \"" + text + "\"");
  }
  return 0;
}

}  // namespace flint
