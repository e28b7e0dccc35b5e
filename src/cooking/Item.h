#pragma once
// One entry of an item list: picture, count and the cover over items never obtained.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace fv {
class Image;
class Text;
class GameObject;
}  // namespace fv

namespace flint {

class ItemData;

// Every list of the game (seeds, animals, foods, the warehouse, the statistics book) is made of
// these. A using entry acts on a tap (plant, place, feed); the others only show.
class Item : public fv::Component {
 public:
  const char* TypeName() const override { return "Item"; }

  // Shows the entry with its picture and count while the stock is above 0, hides it otherwise.
  void UpdateInfo();
  // Picture at its native size, count, and the icon scale of the item's kind.
  void IconInit();
  // The entry's button.
  void Selected();
  // Removes the cover once the item's count has ever been stored.
  void JudgeUnknown();

  // Where a choice panel lays its entries: rows of `columns` cells from the height `top` down.
  struct Grid {
    int columns = 3;
    float cellWidth = 0, cellHeight = 0, top = 0;
  };
  // Refreshes every entry and packs the shown ones into the grid, shown ones first, so no gaps
  // appear where an item is missing. Gives how many are shown.
  static int ShowInGrid(const std::vector<Item*>& entries, const Grid& grid);

  // Icon scales by kind: seed sacks and animals are drawn larger than they should show.
  static constexpr float kSeedScale = 0.8f;
  static constexpr float kAnimalScale = 0.45f;

  // Uses of items owned by modules that may not be built: the pen's animal choice, the worker
  // panel's feeding and the cooking panel's recipe view fill these while they exist.
  static inline std::function<void(const std::string&)> confirmAnimal;
  static inline std::function<void(const std::string&)> openFormula;

  ItemData* itemData = nullptr;
  fv::Image* icon = nullptr;
  fv::Text* countText = nullptr;
  fv::GameObject* unknown = nullptr;
  bool isCanUse = false;
  int addVitality = 0;

 private:
  void UseItem();
  void UseFood();
  void ScaleFitter();
};

}  // namespace flint
