#pragma once
// The food choice over the worker panel: feed the worker shown there, watch an advertisement for
// vitality, or go and cook when there is no food.

#include <vector>

#include "economy/UINPCDetail.h"
#include "foundation/EventManager.h"
#include "ui/UIPanel.h"

namespace fv {
class GameObject;
}

namespace flint {

class Item;

// While shown it hears the worker panel's vitality advertisement pay, and closes with it.
class UISelectFoodPanel : public UIPanel, public Tool::IEventListener<VitalityAdPaidEvent> {
 public:
  const char* TypeName() const override { return "UISelectFoodPanel"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const VitalityAdPaidEvent&) override { CloseAfterAd(); }

  void Active();
  // When the shrink ends the worker panel shows the vitality the meal left.
  void UnActive();
  // Off to the pot.
  void ToCooking();
  // The advertisement entry: vitality for the worker of the worker panel, unless it is full.
  void ViewAd();
  // The vitality advertisement paid out: the worker panel closes, and this panel goes with it.
  void CloseAfterAd();

  // Entries are laid out in a grid of this many columns, shown ones first.
  static constexpr int kColumns = 4;
  static constexpr float kCellWidth = 220.0f;
  static constexpr float kCellHeight = 270.0f;
  // The window fits its entries: the title band above the grid, a margin below and at the sides,
  // never narrower than the title ribbon; the no-food view has a size of its own.
  static constexpr float kTitleBand = 170.0f;
  static constexpr float kBottomMargin = 90.0f;
  static constexpr float kSideMargin = 70.0f;
  static constexpr float kMinWindowWidth = 700.0f;
  static constexpr float kNothingWidth = 900.0f;
  static constexpr float kNothingHeight = 820.0f;

  std::vector<Item*> foodList;
  fv::GameObject* adItem = nullptr;
  fv::GameObject* nothing = nullptr;

 private:
  void Fill();
};

}  // namespace flint
