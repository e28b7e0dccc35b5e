#pragma once
// The marker on a recipe entry that says the recipe can be cooked now.

#include "platform/core/Component.h"

namespace fv {
class GameObject;
}

namespace flint {

struct FormulaData;

class FormulaPoint : public fv::Component {
 public:
  const char* TypeName() const override { return "FormulaPoint"; }

  // Shows the marker exactly while both ingredients are in stock for one portion.
  void JudgePoint();
  // Whether one portion of `formula` can be paid from the stock now.
  static bool IsCookable(const FormulaData& formula);

  const FormulaData* formulaData = nullptr;
  fv::GameObject* point = nullptr;
};

}  // namespace flint
