/*
 * Indexes items and recipes by name and loads each indexed item's count, so later lookups and
 * changes go through the maps. The maps hold plain pointers, so EconomyContent must be loaded
 * before Awake and not reloaded while they are in use.
 */
#include "economy/ItemManager.h"

#include "economy/EconomyContent.h"
#include "platform/core/Log.h"

namespace flint {

void ItemManager::Awake() {
  if (itemDataList.empty())
    for (auto& item : EconomyContent::Get().items) itemDataList.push_back(item.get());
  if (formulaDataList.empty())
    for (auto& f : EconomyContent::Get().formulas) formulaDataList.push_back(&f);
  itemDictionary.clear();
  for (ItemData* item : itemDataList) {
    // The first entry of a name stays in the map; a repeated one is logged and its count is not
    // loaded.
    if (!itemDictionary.emplace(item->name(), item).second) {
      fv::Log::Error("the item {} is in the catalogue twice", item->name());
      continue;
    }
    item->GetCount();
  }
  formulaDictionary.clear();
  for (const FormulaData* f : formulaDataList) formulaDictionary.emplace(f->name, f);
}

void ItemManager::AddItemCount(const std::string& name, int value) {
  auto it = itemDictionary.find(name);
  // An unknown name must not create an entry, hence find instead of operator[].
  if (it == itemDictionary.end()) return;
  it->second->AddCount(value);
}

ItemData* ItemManager::Find(const std::string& name) const {
  auto it = itemDictionary.find(name);
  return it == itemDictionary.end() ? nullptr : it->second;
}

const FormulaData* ItemManager::FindFormula(const std::string& name) const {
  auto it = formulaDictionary.find(name);
  return it == formulaDictionary.end() ? nullptr : it->second;
}

}  // namespace flint
