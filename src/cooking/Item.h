#pragma once
// One entry of an item list: picture, count and the cover over items never obtained.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class Image;
class Transform;
class Text;
class GameObject;
}  // namespace fv

namespace flint {

class ItemData;

// Every list of the game (seeds, animals, foods, the warehouse, the statistics book) is made of
// these. What a tap does (plant, place, feed, show a recipe) is the owning list's business, so the
// list hands it to each entry; an entry without one only shows.
class Item : public fv::Component {
 public:
  const char* TypeName() const override { return "Item"; }

  // Shows the entry with its picture and count while the stock is above 0, hides it otherwise.
  void UpdateInfo();
  // Picture at its native size, count, and the icon scale of the item's kind.
  void IconInit();
  // The entry's button. A using entry refuses with a tip while out of stock and hides once used
  // up.
  void Selected();
  // Removes the cover once the item's count has ever been stored.
  void JudgeUnknown();

  // How a choice panel lays out its entries: rows of up to `columns` cells hanging from the
  // window's top edge under a title band, the window fitted around them with a margin below and
  // at the sides and never narrower than `minWindowWidth`; `nothingSize` while none shows.
  struct Grid {
    int columns = 3;
    float cellWidth = 0, cellHeight = 0;
    float titleBand = 0, bottomMargin = 0, sideMargin = 0, minWindowWidth = 0;
    fv::Vector2 nothingSize{};
  };
  // Refreshes every entry, packs the shown ones into the grid (shown ones first, so no gaps
  // appear where an item is missing) and fits `window` to them. Gives how many are shown.
  static int ShowInGrid(const std::vector<Item*>& entries, const Grid& grid, fv::Transform* window);

  // Icon scales by kind: seed sacks and animals are drawn larger than they should show.
  static constexpr float kSeedScale = 0.8f;
  static constexpr float kAnimalScale = 0.45f;

  // Feeds the worker open in the worker panel one of this food; a food list hands this in as its
  // entries' use.
  void Feed();
  // Opens the cooking panel on this food's recipe: what a food does in a list that does not use
  // it, unless the list hands in something else.
  void OpenRecipe();

  ItemData* itemData = nullptr;
  fv::Image* icon = nullptr;
  fv::Text* countText = nullptr;
  fv::GameObject* unknown = nullptr;
  bool isCanUse = false;
  int addVitality = 0;
  // Optional: shows "+N" for a food, so a list of foods says what each restores.
  fv::Text* vitalityText = nullptr;
  // What a tap does, set by the list that owns the entry.
  std::function<void(Item&)> onUse;

 private:
  void ScaleFitter();
};

}  // namespace flint
