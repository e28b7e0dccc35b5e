#pragma once
// Authored records of the economy: recipes, workers and buildings.

#include <string>
#include <vector>

#include "economy/ItemData.h"

namespace flint {

// A cooking recipe: two ingredients make one food that restores vitality.
struct FormulaData {
  std::string name;
  ItemData* itemA = nullptr;
  int itemACount = 0;
  ItemData* itemB = nullptr;
  int itemBCount = 0;
  ItemData* food = nullptr;
  int addVitality = 0;
};

// A worker's authored figures.
struct NPCData {
  std::string NPCName;  // translation name of the display name
  int vitality = 100;
  std::string head;  // portrait asset
  float harvestInterval = 0;
  int harvestSpeed = 0;
  int vitalityGrowth = 0;
  float intervalGrowth = 0;
  int speedGrowth = 0;
  ItemData* upgradeItem = nullptr;
  float upgradeCoef = 1.5f;

  // What one work cycle yields at `level`.
  int HarvestAt(int level) const { return harvestSpeed + level * speedGrowth; }
};

// A building's authored figures.
struct BuildingData {
  std::string name;  // translation name of the panel title
  ModuleType type = ModuleType::Plant;
  int maxLevel = 10;
  std::vector<std::string> spriteList;  // [0] before the top look, [1] the top look
  int attrib = 0;
  int growthCount = 0;
  int needMeat = 0, needWood = 0, needStone = 0;
  int growthMeat = 0, growthWood = 0, growthStone = 0;

  // The building's attribute at `level`: the room of the yard's storages, the pen's places.
  int AttribAt(int level) const { return attrib + level * growthCount; }
};

}  // namespace flint
