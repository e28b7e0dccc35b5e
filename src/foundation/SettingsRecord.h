#pragma once
// What the settings keep in the store: the three switches, the battery saver and the language,
// each under the key and in the form saved games hold.

#include <vector>

#include "foundation/StoredKey.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct SettingsRecord {
  // 1 while the background music is on (the default), 0 while it is off; only 1 reads as on.
  static fv::StoredInt Music() { return {"Music", 1}; }
  // 1 while the sound effects are on (the default), 0 while they are off.
  static fv::StoredInt Sound() { return {"Sound", 1}; }
  // 1 while vibration is on (the default), 0 while it is off.
  static fv::StoredInt Vibration() { return {"Shock", 1}; }
  // 1 while the battery saver is on, 0 (the default) while it is off; the drawing reads it.
  static fv::StoredInt BatterySaver() { return {fv::RenderSystem::kBatterySaverKey, 0}; }
  // The name of the chosen language ("English", "Arabic"); absent until the player chooses.
  static fv::StoredText Language() { return fv::StoredText("LanguageType"); }

  static std::vector<StoredKey> Keys() {
    return {{Music().key()},
            {Sound().key()},
            {Vibration().key()},
            {BatterySaver().key()},
            {Language().key(), false}};
  }
};

}  // namespace flint
