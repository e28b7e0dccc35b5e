#pragma once
// The seed choice for a free plot: the seeds in stock, or a way to the seed seeker.

#include <string>
#include <string_view>
#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
}

namespace flint {

class Ground;
class Item;

class UISelectSeedPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UISelectSeedPanel"; }

  // Opens for `ground`; ignored while open or still shrinking.
  void Active(Ground* ground);
  void UnActive();
  // Plants `cropName` on the selected plot, paying one of its seeds. Called by a seed entry.
  void Plant(const std::string& cropName);
  // The no-seed view's button: off to the seed seeker.
  void ToSearch();
  // The crop a seed entry plants: its item's name without "Seed".
  static std::string CropOfSeed(const Item& seed);

  // Entries are laid out in a grid of this many columns, shown ones first, so no gaps appear
  // where a seed is missing.
  static constexpr int kColumns = 3;
  static constexpr float kCellWidth = 260.0f;
  static constexpr float kCellHeight = 270.0f;
  static constexpr float kGridTop = 300.0f;
  static constexpr std::string_view kSeedSuffix = "Seed";
  // The window fits its entries: the title band above the grid, a margin below and at the
  // sides, never narrower than the title ribbon; the no-seed view has a height of its own.
  static constexpr float kTitleBand = 170.0f;
  static constexpr float kBottomMargin = 100.0f;
  static constexpr float kSideMargin = 70.0f;
  static constexpr float kMinWindowWidth = 700.0f;
  static constexpr float kNothingWidth = 900.0f;
  static constexpr float kNothingHeight = 820.0f;

  std::vector<Item*> seedList;
  Ground* selectedGround = nullptr;
  fv::GameObject* nothing = nullptr;

 private:
  void Init();
};

}  // namespace flint
