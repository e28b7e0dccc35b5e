#pragma once
// The warehouse: the player's items in category boxes, one box at a time behind a row of tabs.

#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class Image;
class GameObject;
}  // namespace fv

namespace flint {

class ItemClass;

class UIWarehousePanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIWarehousePanel"; }
  void OnEnable() override;

  // Opens only once the tutorial is complete.
  void Active();
  void UnActive();
  // Shows the box `index`, the tab row marking it.
  void ShowClass(int index);
  // Counts anew while open, after something else changed them (the pot over the warehouse).
  void Refresh();

  // The window fits the box shown: the tabs and title above it, a margin below; the empty note
  // stands in a box-high space of its own.
  static constexpr float kWindowWidth = 980.0f;
  static constexpr float kBoxTop = 300.0f;
  static constexpr float kBottomMargin = 56.0f;
  static constexpr float kEmptyHeight = 350.0f;

  std::vector<ItemClass*> itemClassList;
  // One tab per box, in the same order; the tab picture of the box shown and of the others.
  std::vector<fv::Image*> tabList;
  const char* tabOn = "ui/tab_on.svg";
  const char* tabOff = "ui/tab_off.svg";
  // The note shown instead of a box that has nothing to show.
  fv::GameObject* empty = nullptr;
  int selected = -1;
};

}  // namespace flint
