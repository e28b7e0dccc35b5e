/*
 * Loads the items, recipes, workers and buildings from their JSON files into one shared object and
 * looks them up by name. Each loader reads its list entry by entry and reports problems under a
 * path such as items[3].name. Items come first, because recipes and workers turn item names into
 * pointers to them. Lookups are linear scans that give null, or an empty icon path, for an unknown
 * name.
 */
#include "economy/EconomyContent.h"

#include <set>

#include "foundation/ContentReader.h"

namespace flint {
namespace {

// The position of a name here is cast straight to ItemType, so the order must match that enum; a
// new type needs its name at the same position.
const std::vector<std::string> kItemTypes = {"Resource", "Seed", "Product", "Animal", "Food"};
const std::vector<std::string> kModuleTypes(kModuleTypeNames.begin(), kModuleTypeNames.end());

// Turns the item name in a field into a pointer to the loaded item. An unknown name is reported
// and gives null, so callers must test the result before using it. An empty name gives null
// without a report from here.
ItemData* RequireItem(EconomyContent& c, ContentReader& r, const nlohmann::json& obj,
                      const std::string& where, const char* field) {
  const std::string name = r.Text(obj, where, field);
  ItemData* item = c.FindItem(name);
  if (!item && !name.empty())
    r.Fail(where + "." + field, "no item named \"" + name + "\" in items.json");
  return item;
}

void LoadItems(EconomyContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "items");
  std::set<std::string> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "items[" + std::to_string(i) + "]";
    std::string name = r.Text(list[i], where, "name");
    // A repeated name is an error because FindItem stops at the first match, which would leave the
    // second entry out of reach.
    if (!seen.insert(name).second) r.Fail(where + ".name", "\"" + name + "\" appears twice");
    auto type = static_cast<ItemType>(r.Enum(list[i], where, "type", kItemTypes));
    // Each item has its own allocation, so the pointers held by recipes and workers stay good
    // while this vector grows.
    c.items.push_back(std::make_unique<ItemData>(name, type, r.Text(list[i], where, "icon")));
  }
  // Checked after the whole list is read, so the three may stand anywhere in it.
  for (const char* base : {"Meat", "Wood", "Stone"})
    if (!c.FindItem(base))
      r.Fail("items", std::string("the base resource \"") + base + "\" is missing");
}

void LoadFormulas(EconomyContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "formulas");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "formulas[" + std::to_string(i) + "]";
    FormulaData f;
    f.name = r.Text(list[i], where, "name");
    f.itemA = RequireItem(c, r, list[i], where, "itemA");
    f.itemACount = r.Int(list[i], where, "itemACount");
    f.itemB = RequireItem(c, r, list[i], where, "itemB");
    f.itemBCount = r.Int(list[i], where, "itemBCount");
    f.food = RequireItem(c, r, list[i], where, "food");
    f.addVitality = r.Int(list[i], where, "addVitality");
    // A food that was not found is null here and was dealt with in RequireItem; this test adds the
    // case of an item that exists but has another type.
    if (f.food && f.food->type != ItemType::Food) r.Fail(where + ".food", "is not a Food item");
    c.formulas.push_back(f);
  }
}

void LoadWorkers(EconomyContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "workers");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "workers[" + std::to_string(i) + "]";
    const auto& o = list[i];
    NPCData d;
    d.NPCName = r.Text(o, where, "NPCName");
    d.vitality = r.Int(o, where, "vitality");
    d.head = r.Text(o, where, "head");
    d.harvestInterval = r.Float(o, where, "harvestInterval");
    d.harvestSpeed = r.Int(o, where, "harvestSpeed");
    d.vitalityGrowth = r.Int(o, where, "vitalityGrowth");
    d.intervalGrowth = r.Float(o, where, "intervalGrowth");
    d.speedGrowth = r.Int(o, where, "speedGrowth");
    d.upgradeItem = RequireItem(c, r, o, where, "upgradeItem");
    d.upgradeCoef = r.Float(o, where, "upgradeCoef");
    if (d.vitality <= 0) r.Fail(where + ".vitality", "must be above 0");
    // Stored under the object name, which is what Worker() searches by; NPCName is separate data
    // and plays no part in the lookup.
    c.workers.emplace_back(r.Text(o, where, "object"), d);
  }
}

void LoadBuildings(EconomyContent& c, ContentReader& r) {
  const auto& list = r.Array(r.root(), "", "buildings");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "buildings[" + std::to_string(i) + "]";
    const auto& o = list[i];
    BuildingData d;
    d.name = r.Text(o, where, "name");
    d.type = static_cast<ModuleType>(r.Enum(o, where, "type", kModuleTypes));
    d.maxLevel = r.Int(o, where, "maxLevel");
    d.spriteList = r.TextList(o, where, "sprites");
    // SwitchSprite in Building takes the second picture as the top look.
    if (d.spriteList.size() != 2) r.Fail(where + ".sprites", "expected two pictures");
    d.attrib = r.Int(o, where, "attrib");
    d.growthCount = r.Int(o, where, "growthCount");
    d.needMeat = r.Int(o, where, "needMeat");
    d.needWood = r.Int(o, where, "needWood");
    d.needStone = r.Int(o, where, "needStone");
    d.growthMeat = r.Int(o, where, "growthMeat");
    d.growthWood = r.Int(o, where, "growthWood");
    d.growthStone = r.Int(o, where, "growthStone");
    // Levels start at 1, so a lower maximum would leave no valid level.
    if (d.maxLevel < 1) r.Fail(where + ".maxLevel", "must be at least 1");
    c.buildings.emplace_back(r.Text(o, where, "object"), d);
  }
}

}  // namespace

EconomyContent& EconomyContent::Get() {
  static EconomyContent content;
  return content;
}

bool EconomyContent::Load(std::vector<std::string>& errors) {
  EconomyContent& c = Get();
  // Starting from an empty object keeps a second load from adding to the first. It also destroys
  // the old items, workers and buildings, so pointers taken from them before this call must not be
  // used after it.
  c = EconomyContent();
  // The caller's vector may already hold errors from elsewhere; only those added during this call
  // make the load fail.
  const size_t before = errors.size();
  ContentReader::Read("items.json", errors, [&](ContentReader& r) { LoadItems(c, r); });
  ContentReader::Read("formulas.json", errors, [&](ContentReader& r) { LoadFormulas(c, r); });
  ContentReader::Read("workers.json", errors, [&](ContentReader& r) { LoadWorkers(c, r); });
  ContentReader::Read("buildings.json", errors, [&](ContentReader& r) { LoadBuildings(c, r); });
  return errors.size() == before;
}

ItemData* EconomyContent::FindItem(const std::string& name) const {
  for (const auto& item : items)
    if (item->name() == name) return item.get();
  return nullptr;
}

std::string EconomyContent::IconOf(const std::string& item) const {
  const ItemData* found = FindItem(item);
  return found ? found->iconPath() : std::string();
}

const NPCData* EconomyContent::Worker(const std::string& object) const {
  // Bound by reference, so the address returned is that of the stored entry and not of a copy that
  // ends with the loop. It holds until the list is changed or loaded again.
  for (const auto& [name, data] : workers)
    if (name == object) return &data;
  return nullptr;
}

const BuildingData* EconomyContent::Building(const std::string& object) const {
  for (const auto& [name, data] : buildings)
    if (name == object) return &data;
  return nullptr;
}

}  // namespace flint
