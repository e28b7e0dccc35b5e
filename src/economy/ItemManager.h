#pragma once
// The item catalogue: every item by name, with the player's counts.

#include <map>
#include <string>
#include <vector>

#include "economy/EconomyData.h"
#include "foundation/Singleton.h"

namespace flint {

// Builds the catalogue and loads every count from the store when created; the one entry point
// for changing an item by name.
class ItemManager : public Singleton<ItemManager> {
 public:
  const char* TypeName() const override { return "ItemManager"; }
  void Awake() override;

  // Adds a signed amount to a catalogue item and stores it; other names are ignored.
  void AddItemCount(const std::string& name, int value);
  // The entry of a name, or null.
  ItemData* Find(const std::string& name) const;
  const FormulaData* FindFormula(const std::string& name) const;

  // Authored: every item and recipe (taken from the content when left empty).
  std::vector<ItemData*> itemDataList;
  std::vector<const FormulaData*> formulaDataList;
  std::map<std::string, ItemData*> itemDictionary;
  std::map<std::string, const FormulaData*> formulaDictionary;
};

}  // namespace flint
