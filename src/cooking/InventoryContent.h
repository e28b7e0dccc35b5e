#pragma once
// What the inventory views list, read once at start from content/inventory.json.

#include <string>
#include <vector>

namespace flint {

class ItemData;

// One category box of the warehouse: its title (a translation name), its tab picture and its
// items in order.
struct WarehouseBox {
  std::string name;
  std::string icon;
  std::vector<ItemData*> items;
};

class InventoryContent {
 public:
  // A box lays out at most this many entries (three rows of four).
  static constexpr int kMaxBoxEntries = 12;

  // Reads inventory.json; needs the item catalogue loaded. Appends each fault.
  static bool Load(std::vector<std::string>& errors);
  static InventoryContent& Get();

  std::vector<WarehouseBox> warehouse;
  // The statistics book's entries, page by page.
  std::vector<ItemData*> book;
};

}  // namespace flint
