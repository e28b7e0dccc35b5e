/*
 * Picks the interface language and switches the text system over to it. A valid stored name wins;
 * otherwise the locale variables are turned into a language description, which is matched to one
 * of the supported languages. Both routes end in Apply, which keeps the translation set,
 * currentLanguage, the Han variant and the text direction in step. Only ChangeLanguage writes the
 * choice to the settings.
 */
#include "foundation/Localization.h"

#include <cstdlib>
#include <map>

#include "foundation/SettingsRecord.h"
#include "platform/core/Log.h"
#include "platform/text/TextRenderer.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/RectTransform.h"

namespace flint {

// These names serve as translation set names, as stored setting values and as what StringToEnum
// compares against, so renaming one also makes saved choices of it unrecognized.
const char* ToString(LanguageType language) {
  switch (language) {
    case LanguageType::English:
      return "English";
    case LanguageType::Chinese:
      return "Chinese";
    case LanguageType::ChineseTraditional:
      return "ChineseTraditional";
    case LanguageType::Arabic:
      return "Arabic";
    case LanguageType::Indonesia:
      return "Indonesia";
    case LanguageType::Portuguese:
      return "Portuguese";
  }
  return "English";
}

void Localization::LanguageInit() {
  if (SettingsRecord::Language().Has()) {
    const std::string stored = SettingsRecord::Language().Get();
    if (IsLanguageName(stored)) {
      ChangeLanguage(stored);
      return;
    }
    // A set of that name does not exist, so every text would show its bare translation name.
    // Until the player picks a language, the device decides, as if nothing had been stored.
    fv::Log::Warn("stored LanguageType \"{}\" is not a language; using the device's",
                  fv::Log::Excerpt(stored));
  }
  GetLanguage();
}

void Localization::UseStoredLanguage() {
  const std::string stored = SettingsRecord::Language().Get();
  if (IsLanguageName(stored)) {
    // Goes straight to Apply, because ChangeLanguage would write to the settings.
    Apply(stored, StringToEnum(stored));
  } else {
    GetLanguage();
  }
}

bool Localization::IsLanguageName(const std::string& value) {
  // StringToEnum answers English for anything unknown, so the name is converted back and compared:
  // "French" becomes "English" and fails, while "Arabic" comes back unchanged and passes.
  return value == ToString(StringToEnum(value));
}

void Localization::Apply(const std::string& setName, LanguageType language) {
  fv::TranslationService::SetCurrentLanguage(setName);
  currentLanguage = language;
  fv::TextRenderer::SetHanVariant(language == LanguageType::ChineseTraditional);
  fv::RectTransform::SetRightToLeft(language == LanguageType::Arabic);
}

void Localization::ChangeLanguage(const std::string& name) {
  Apply(name, StringToEnum(name));
  // Reads currentLanguage, which Apply has just set, so this must come after it.
  SettingsRecord::Language().Set(ToString(currentLanguage));
}

LanguageType Localization::StringToEnum(const std::string& value) {
  // The loop ends at Portuguese, the last value; a language added after it is not found until this
  // bound moves too.
  for (int i = 0; i <= static_cast<int>(LanguageType::Portuguese); ++i)
    if (value == ToString(static_cast<LanguageType>(i))) return static_cast<LanguageType>(i);
  return LanguageType::English;
}

std::string Localization::DeviceLanguageName() {
  // The desktop's "system language" is the locale of the messages: LC_ALL, then LC_MESSAGES,
  // then LANG, e.g. "pt_BR.UTF-8".
  std::string locale;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable that is set but empty counts as unset, and the next one is tried.
    if (v && *v) {
      locale = v;
      break;
    }
  }
  // "pt_BR.UTF-8" gives "pt" here and "BR" below. With no separator the whole text is the
  // language, and with no locale at all it is empty, which ends as English.
  const std::string lang = locale.substr(0, locale.find_first_of("_.@-"));
  const std::string country =
      locale.find('_') == std::string::npos ? "" : locale.substr(locale.find('_') + 1, 2);
  // A bare "zh" names no variant; the system language then reads plain "Chinese", which the
  // matching takes as simplified.
  if (lang == "zh" && country.empty()) return "Chinese";
  // "zh_CN" and "zh_SG" are simplified; any other country, such as "zh_TW", is traditional.
  if (lang == "zh")
    return (country == "CN" || country == "SG") ? "ChineseSimplified" : "ChineseTraditional";
  static const std::map<std::string, std::string> kNames = {
      {"ar", "Arabic"},   {"id", "Indonesian"}, {"pt", "Portuguese"}, {"en", "English"},
      {"fr", "French"},   {"de", "German"},     {"es", "Spanish"},    {"it", "Italian"},
      {"ja", "Japanese"}, {"ko", "Korean"},     {"ru", "Russian"},    {"nl", "Dutch"},
      {"tr", "Turkish"},  {"vi", "Vietnamese"}, {"th", "Thai"},       {"ms", "Malay"}};
  auto it = kNames.find(lang);
  return it == kNames.end() ? "English" : it->second;
}

LanguageType Localization::MatchDeviceLanguage(const std::string& d) {
  // "Chinese" is compared whole, because as a substring it would also match "ChineseTraditional".
  if (d.find("ChineseSimplified") != std::string::npos || d == "Chinese")
    return LanguageType::Chinese;
  if (d.find("ChineseTraditional") != std::string::npos) return LanguageType::ChineseTraditional;
  if (d.find("Arabic") != std::string::npos) return LanguageType::Arabic;
  // A substring test, so the device's "Indonesian" matches too.
  if (d.find("Indonesia") != std::string::npos) return LanguageType::Indonesia;
  if (d.find("Portuguese") != std::string::npos) return LanguageType::Portuguese;
  return LanguageType::English;
}

void Localization::GetLanguage() {
  const LanguageType language = MatchDeviceLanguage(DeviceLanguageName());
  // Nothing is stored, so the next start asks the device again and follows a changed locale.
  Apply(ToString(language), language);
}

}  // namespace flint
