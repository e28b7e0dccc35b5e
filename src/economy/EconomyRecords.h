#pragma once
// What the economy keeps in the store: every item's count, every building's and worker's level,
// every worker's vitality, and the last moment the game was known to run, each under the key
// and in the form saved games hold.

#include <string>
#include <vector>

#include "foundation/StoredKey.h"
#include "platform/store/StoredValue.h"

namespace flint {

struct EconomyRecords {
  // An item's count, under the item's own name. It is absent until first written, which the
  // statistics book reads as an item never obtained.
  static fv::StoredInt ItemCount(const std::string& item) { return {item, 0}; }
  // A building's level, under the building's name; 1 while absent.
  static fv::StoredInt BuildingLevel(const std::string& building) { return {building, 1}; }
  // A worker's level, under its name followed by "Level"; 1 while absent.
  static fv::StoredInt WorkerLevel(const std::string& worker) { return {worker + "Level", 1}; }
  // A worker's vitality, under its name; `full` (its maximum) while absent.
  static fv::StoredInt WorkerVitality(const std::string& worker, int full) {
    return {worker, full};
  }
  // The last moment the game was known to run, as date-time text: the 60-second cycle stores
  // it, and the time away is counted from it.
  static fv::StoredText LastRun() { return fv::StoredText("Offline"); }

  // Needs the content loaded: the families are named after its items, buildings and workers.
  static std::vector<StoredKey> Keys();
};

}  // namespace flint
