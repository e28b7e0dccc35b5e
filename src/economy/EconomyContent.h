#pragma once
// The economy's authored content, read once at start from content/.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyData.h"

namespace flint {

// Items, recipes, workers and buildings. Loaded before any scene is built; a fault in any file
// is reported with its file and field and stops start-up.
class EconomyContent {
 public:
  // Reads items.json, formulas.json, workers.json and buildings.json. Appends each fault.
  static bool Load(std::vector<std::string>& errors);
  static EconomyContent& Get();

  ItemData* FindItem(const std::string& name) const;
  // The picture of the item `item`; empty for an unknown one.
  std::string IconOf(const std::string& item) const;

  std::vector<std::unique_ptr<ItemData>> items;  // in authored order
  std::vector<FormulaData> formulas;
  // Workers and buildings by the name of their scene object (which is also their store key).
  std::vector<std::pair<std::string, NPCData>> workers;
  std::vector<std::pair<std::string, BuildingData>> buildings;
  const NPCData* Worker(const std::string& object) const;
  const BuildingData* Building(const std::string& object) const;
};

}  // namespace flint
