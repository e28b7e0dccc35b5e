#pragma once
// One authored item: its name is its identity everywhere (catalogue, store key, rewards).

#include <memory>
#include <string>

#include "economy/ItemTypes.h"

namespace fv {
class Sprite;
}

namespace flint {

// An item definition and the player's stock of it. The count is loaded from and written to the
// store under the item's name.
class ItemData {
 public:
  ItemData(std::string name, ItemType itemType, std::string iconPath)
      : type(itemType), name_(std::move(name)), iconPath_(std::move(iconPath)) {}

  const std::string& name() const { return name_; }
  // The item's icon, loaded on first use.
  std::shared_ptr<fv::Sprite> itemBag() const;
  const std::string& iconPath() const { return iconPath_; }

  // Loads the count from the store (0 when never written).
  int GetCount();
  // Sets and stores the count.
  void SetCount(int value);
  // Adds (negative: spends) and stores the new count.
  void AddCount(int value);

  ItemType type;
  int count = 0;

 private:
  std::string name_;
  std::string iconPath_;
  mutable std::shared_ptr<fv::Sprite> icon_;
};

}  // namespace flint
