#pragma once
// The localized text service: one translation table per language, a current language, and
// a lookup by translation name.

#include <fmt/format.h>

#include <string>
#include <string_view>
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
  // The text of `name` in the set `setName`, whichever set is current; empty when that set lacks
  // it (texts authored per language, such as a story page in each of the six).
  static std::string GetIn(const std::string& setName, const std::string& name);
  // A text built from numbers in the current language: the table's pattern for `name` with
  // {0}, {1}… filled in ("Level {0}"). `fallback` is the pattern when no table has the name or
  // a translator's pattern does not parse, so a bad entry still shows something sensible.
  template <class... Args>
  static std::string Format(const std::string& name, std::string_view fallback,
                            const Args&... args) {
    return VFormat(name, fallback, fmt::make_format_args(args...));
  }
  // The same with the arguments gathered at run time.
  static std::string VFormat(const std::string& name, std::string_view fallback,
                             fmt::format_args args);
  // Bumps on every language change and reload, so widgets refresh only when it moves.
  static int Version();
  // Names that some loaded table has and another lacks, sorted; the start-up check reports them.
  static std::vector<std::string> MissingNames();
  // The set names loaded, sorted.
  static std::vector<std::string> Languages();
};

}  // namespace fv
