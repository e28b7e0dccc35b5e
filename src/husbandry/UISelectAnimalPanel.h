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

  // The grid the entries are packed into.
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 260.0f;
  static constexpr float kCellHeight = 290.0f;
  static constexpr float kGridTop = 230.0f;

  std::vector<Item*> animalList;
  fv::GameObject* nothing = nullptr;

 private:
  void Init();
};

}  // namespace flint
