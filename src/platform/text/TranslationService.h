#pragma once
// The localized text service: one translation table per language, a current language, and
// a lookup by translation name.

#include <string>
#include <vector>

namespace fv {

// Translation tables loaded from content/text/, one JSON object per language file.
class TranslationService {
 public:
  // Reads every <Set>.json in `folder` (content/text/); names each file and entry that is
  // wrong in `error` and keeps whatever loaded.
  static bool Load(const std::string& folder, std::string* error);
  // Selects the table by set name ("English", "Chinese", "ChineseTraditional", "Arabic",
  // "Indonesia", "Portuguese"). An unknown name is kept as is, so its lookups show the names.
  // Also picks the CJK face that draws Han characters for the text renderer.
  static void SetCurrentLanguage(const std::string& setName);
  static const std::string& CurrentLanguage();
  // The text of `name` in the current language; a missing one is logged once and shown as the name.
  static std::string Get(const std::string& name);
  static bool Has(const std::string& name);
  // Bumps on every language change and reload, so widgets refresh only when it moves.
  static int Version();
  // Names that some loaded table has and another lacks, sorted; the start-up check reports them.
  static std::vector<std::string> MissingNames();
  // The set names loaded, sorted.
  static std::vector<std::string> Languages();
};

}  // namespace fv
