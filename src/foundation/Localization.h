#pragma once
// Chooses the interface language: the player's stored choice, else the device's.

#include <string>

#include "foundation/Singleton.h"

namespace flint {

// The six interface languages; each selects the translation set of the same name.
enum class LanguageType {
  English = 0,
  Chinese = 1,
  ChineseTraditional = 2,
  Arabic = 3,
  Indonesia = 4,
  Portuguese = 5
};

const char* ToString(LanguageType language);

class Localization : public Singleton<Localization> {
 public:
  const char* TypeName() const override { return "Localization"; }
  // Settles the language before any other module starts.
  void Awake() override { LanguageInit(); }
  void LanguageInit();
  // The same choice without storing anything, for readers of a saved game outside a scene.
  static void UseStoredLanguage();

  // Switches to the translation set `name` and stores the choice.
  void ChangeLanguage(const std::string& name);
  // Detects the device language and switches to it without storing.
  static void GetLanguage();
  // Exact names; anything else is English.
  static LanguageType StringToEnum(const std::string& value);
  // Whether `value` is exactly the name of one of the six languages.
  static bool IsLanguageName(const std::string& value);
  // The device's language described the way the matching below expects
  // ("ChineseSimplified", "ChineseTraditional", "Arabic", "Portuguese", "French", ...).
  static std::string DeviceLanguageName();
  // Which language a device description selects.
  static LanguageType MatchDeviceLanguage(const std::string& description);

  static inline LanguageType currentLanguage = LanguageType::English;

 private:
  static void Apply(const std::string& setName, LanguageType language);
};

}  // namespace flint
