/*
 * Keeps the game's texts in one map per language and answers lookups by name from whichever set is
 * current. Load fills the maps from JSON files and SetCurrentLanguage picks one by name; they may
 * come in either order, since Load leaves the current name alone. Both raise the version number
 * that tells widgets to refresh. Get, Has and VFormat look the current table up on each call, so a
 * switch or reload shows at the next lookup.
 */
#include "platform/text/TranslationService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/text/TextRenderer.h"

namespace fv {
namespace {

// The language shown before anything chooses one, and the fallback of every start.
constexpr const char* kDefaultLanguage = "English";

struct State {
  std::map<std::string, std::map<std::string, std::string>> tables;
  std::string current = kDefaultLanguage;
  int version = 0;
};

State& S() {
  static State s;
  return s;
}

// Null when the current name has no table, as before the first Load or after an unknown language
// was chosen. The pointer goes into the shared tables, so it must not be held across a Load.
const std::map<std::string, std::string>* CurrentTable() {
  auto it = S().tables.find(S().current);
  return it == S().tables.end() ? nullptr : &it->second;
}

}  // namespace

bool TranslationService::Load(const std::string& folder, std::string* error) {
  namespace fs = std::filesystem;
  std::vector<std::string> problems;
  std::map<std::string, std::map<std::string, std::string>> tables;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problems.push_back("no translation folder " + folder);
  } else {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::ifstream in(path);
      // With exceptions off, malformed JSON comes back as a discarded value, so one bad file is
      // reported and skipped while the rest still load.
      nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
      if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(path.string() + ": not a JSON object of name to text");
        continue;
      }
      // The table is made before any text is read, so a file holding just {} still counts as a
      // loaded set, and MissingNames then lists every name the others have.
      auto& table = tables[path.stem().string()];
      for (const auto& [name, text] : doc.items()) {
        if (!text.is_string()) {
          problems.push_back(path.string() + ": \"" + name + "\" is not a text");
          continue;
        }
        table[name] = text.get<std::string>();
      }
    }
    if (files.empty()) problems.push_back("no translation tables (*.json) in " + folder);
  }
  // Keep the previous tables when nothing at all could be read, so a bad reload does not blank
  // every label.
  if (!tables.empty()) S().tables = std::move(tables);
  ++S().version;
  for (const auto& p : problems) Log::Error("translations: {}", p);
  // Runs after the swap, so it looks at the tables now in use. Gaps are only warnings and do not
  // make Load return false.
  for (const auto& name : MissingNames()) {
    for (const auto& [set, table] : S().tables)
      if (!table.count(name)) Log::Warn("translations: {} has no \"{}\"", set, name);
  }
  if (error) {
    error->clear();
    for (const auto& p : problems) *error += (error->empty() ? "" : "\n") + p;
  }
  return problems.empty();
}

void TranslationService::SetCurrentLanguage(const std::string& setName) {
  if (!S().tables.empty() && !S().tables.count(setName))
    Log::WarnOnce("translations.set." + setName,
                  "no translation table \"" + setName + "\"; its texts show their names");
  S().current = setName;
  // The same Han characters are drawn differently in traditional Chinese; the other languages
  // keep the simplified face.
  TextRenderer::SetHanVariant(setName == "ChineseTraditional");
  ++S().version;
}

const std::string& TranslationService::CurrentLanguage() {
  return S().current;
}

std::string TranslationService::Get(const std::string& name) {
  if (const auto* table = CurrentTable()) {
    auto it = table->find(name);
    if (it != table->end()) return it->second;
  }
  Log::WarnOnce("translations.name." + S().current + "." + name,
                "no translation of \"" + name + "\" in " + S().current);
  return name;
}

std::string TranslationService::GetIn(const std::string& setName, const std::string& name) {
  auto table = S().tables.find(setName);
  if (table == S().tables.end()) return {};
  auto it = table->second.find(name);
  return it == table->second.end() ? std::string() : it->second;
}

bool TranslationService::Has(const std::string& name) {
  const auto* table = CurrentTable();
  return table && table->count(name);
}

std::string TranslationService::VFormat(const std::string& name, std::string_view fallback,
                                        fmt::format_args args) {
  // Has is asked first because Get would answer a missing name with the name itself, and the
  // fallback would never be used.
  if (Has(name)) {
    const std::string pattern = Get(name);
    try {
      return fmt::vformat(pattern, args);
    } catch (const fmt::format_error& e) {
      Log::WarnOnce("translations.pattern." + S().current + "." + name,
                    "the " + S().current + " pattern of \"" + name + "\" does not parse (" +
                        e.what() + "); showing the English form");
    }
  }
  try {
    return fmt::vformat(fallback, args);
  } catch (const fmt::format_error&) {
    // The fallback can fail as well, say {1} with a single argument; its raw text is then returned
    // instead of letting the exception out.
    return std::string(fallback);
  }
}

int TranslationService::Version() {
  return S().version;
}

std::vector<std::string> TranslationService::MissingNames() {
  std::set<std::string> all;
  for (const auto& [set, table] : S().tables)
    for (const auto& [name, text] : table) all.insert(name);
  std::vector<std::string> missing;
  // The break lists a name once however many sets lack it. With a and b in English and only a in
  // Arabic, the result is b; a single loaded set can miss nothing.
  for (const auto& name : all) {
    for (const auto& [set, table] : S().tables) {
      if (!table.count(name)) {
        missing.push_back(name);
        break;
      }
    }
  }
  return missing;
}

std::vector<std::string> TranslationService::Languages() {
  std::vector<std::string> sets;
  for (const auto& [set, table] : S().tables) sets.push_back(set);
  return sets;
}

}  // namespace fv
