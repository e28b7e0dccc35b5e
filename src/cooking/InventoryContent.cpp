/*
 * Turns inventory.json into the warehouse boxes and the book's list, resolving each item name to
 * the catalogue's own ItemData. Load empties the one shared instance and then fills it through the
 * reader. The lists only borrow their pointers; EconomyContent owns the items.
 */
#include "cooking/InventoryContent.h"

#include <set>

#include "economy/EconomyContent.h"
#include "foundation/ContentReader.h"
#include "platform/core/Log.h"

namespace flint {
namespace {

// Unknown and repeated names are reported and left out, so the result has no nulls or duplicates
// and keeps the file's order. Repeats are tracked per call: an item may stand in two boxes, or in
// a box and the book.
std::vector<ItemData*> Items(ContentReader& r, const nlohmann::json& obj, const std::string& where,
                             const char* field) {
  std::vector<ItemData*> items;
  std::set<std::string> seen;
  for (const std::string& name : r.TextList(obj, where, field)) {
    ItemData* item = EconomyContent::Get().FindItem(name);
    if (!item) {
      r.Fail(where + "." + field, "no item named \"" + name + "\" in items.json");
    } else if (!seen.insert(name).second) {
      r.Fail(where + "." + field, "\"" + name + "\" appears twice");
    } else {
      items.push_back(item);
    }
  }
  return items;
}

void LoadInventory(InventoryContent& c, ContentReader& r) {
  const auto& boxes = r.Array(r.root(), "", "warehouse");
  std::set<const ItemData*> boxed;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::string where = "warehouse[" + std::to_string(i) + "]";
    WarehouseBox box;
    box.name = r.Text(boxes[i], where, "name");
    box.icon = r.Text(boxes[i], where, "icon");
    box.items = Items(r, boxes[i], where, "items");
    // Counts the resolved items, so names dropped above do not use up room.
    if (static_cast<int>(box.items.size()) > InventoryContent::kMaxBoxEntries)
      r.Fail(where + ".items", "a box holds at most 12 items; split it");
    boxed.insert(box.items.begin(), box.items.end());
    c.warehouse.push_back(std::move(box));
  }
  c.book = Items(r, r.root(), "", "book");
  // A new item that no box lists is simply not in the warehouse: worth a line, not a refusal.
  for (const auto& item : EconomyContent::Get().items)
    if (!boxed.count(item.get()))
      fv::Log::Warn("content/inventory.json: the item {} is in no warehouse box", item->name());
}

}  // namespace

InventoryContent& InventoryContent::Get() {
  static InventoryContent content;
  return content;
}

bool InventoryContent::Load(std::vector<std::string>& errors) {
  InventoryContent& c = Get();
  // Starts from empty, so a second load does not append to the first; pointers to the earlier
  // boxes go stale here.
  c = InventoryContent();
  return ContentReader::Read("inventory.json", errors,
                             [&](ContentReader& r) { LoadInventory(c, r); });
}

}  // namespace flint
