#pragma once
// The animal choice for the pen: the animals in stock, or a way to the hunt.

#include <string>
#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
}

namespace flint {

class Item;

class UISelectAnimalPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UISelectAnimalPanel"; }

  // Opens from a tap on the pen; ignored while open or still growing.
  void Active();
  void UnActive();
  // Places one animal of `animalName`, paying its item. A full pen sends the player to the
  // livestock hut instead and takes nothing. Called by an animal entry.
  void Confirm(const std::string& animalName);
  // The button to the hunting grounds.
  void ToHunt();

  // The window fits its entries as the seed choice's does; the way to the hunt sits in the
  // margin below them.
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 260.0f;
  static constexpr float kCellHeight = 290.0f;
  static constexpr float kTitleBand = 170.0f;
  static constexpr float kBottomMargin = 260.0f;
  static constexpr float kSideMargin = 70.0f;
  static constexpr float kMinWindowWidth = 700.0f;
  static constexpr float kNothingWidth = 900.0f;
  static constexpr float kNothingHeight = 900.0f;

  std::vector<Item*> animalList;
  fv::GameObject* nothing = nullptr;

 private:
  void Init();
};

}  // namespace flint
