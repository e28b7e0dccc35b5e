/*
 * Compares the stock of a recipe's two ingredients with what one portion needs, and switches the
 * marker object to match.
 */
#include "cooking/FormulaPoint.h"

#include "economy/EconomyData.h"
#include "platform/core/GameObject.h"

namespace flint {

bool FormulaPoint::IsCookable(const FormulaData& f) {
  return f.itemA && f.itemB && f.itemA->count >= f.itemACount && f.itemB->count >= f.itemBCount;
}

void FormulaPoint::JudgePoint() {
  if (point) point->SetActive(formulaData && IsCookable(*formulaData));
}

}  // namespace flint
