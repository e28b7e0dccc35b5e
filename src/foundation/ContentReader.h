#pragma once
// Reads one authored content file and names the file and field of anything wrong.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace flint {

// Field access over a JSON content file that keeps going after a fault, so one start-up lists
// every problem at once: "content/items.json: items[3].type: expected ...".
class ContentReader {
 public:
  // `file` is relative to the content folder, e.g. "items.json".
  explicit ContentReader(std::string file);

  // Reads `file` with `fill(reader)`, skipped when the file itself cannot be read, and appends
  // its faults to `errors`. True when it had none.
  template <class Fill>
  static bool Read(std::string file, std::vector<std::string>& errors, Fill&& fill) {
    ContentReader r(std::move(file));
    if (r.ok()) fill(r);
    errors.insert(errors.end(), r.errors().begin(), r.errors().end());
    return r.ok();
  }

  bool ok() const { return errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::string& file() const { return file_; }
  const nlohmann::json& root() const { return root_; }

  // The array `field` of `obj` (empty and an error when missing).
  const nlohmann::json& Array(const nlohmann::json& obj, const std::string& where,
                              const char* field);
  std::string Text(const nlohmann::json& obj, const std::string& where, const char* field);
  int Int(const nlohmann::json& obj, const std::string& where, const char* field);
  float Float(const nlohmann::json& obj, const std::string& where, const char* field);
  std::vector<std::string> TextList(const nlohmann::json& obj, const std::string& where,
                                    const char* field);
  // One of `names` (an enum's value names in value order); gives its index.
  int Enum(const nlohmann::json& obj, const std::string& where, const char* field,
           const std::vector<std::string>& names);
  // Records a fault found by the caller (a name that refers to nothing, a duplicate).
  void Fail(const std::string& where, const std::string& problem);

 private:
  const nlohmann::json* Field(const nlohmann::json& obj, const std::string& where,
                              const char* field);
  std::string file_;
  nlohmann::json root_;
  std::vector<std::string> errors_;
};

}  // namespace flint
