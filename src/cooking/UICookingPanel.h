#pragma once
// The cooking pot's panel: every recipe, marked when it can be cooked, and the recipe window.

#include <string>
#include <vector>

#include "ui/UIPanel.h"

namespace flint {

class Item;
class Formula;
class FormulaPoint;

class UICookingPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UICookingPanel"; }
  void OnEnable() override;

  void Active();
  // Closing the pot also closes the recipe window, which stops a run.
  void UnActive();
  // Every entry's marker.
  void ShowFormula();
  // The recipe window for the recipe named `fName`, opening the pot first when it is closed (a
  // food tapped in the warehouse lands here). A name not in the catalogue opens nothing.
  void OpenFormula(const std::string& fName);

  std::vector<Item*> itemList;
  // One per entry of itemList, in the same order.
  std::vector<FormulaPoint*> pointList;
  Formula* formula = nullptr;
};

}  // namespace flint
