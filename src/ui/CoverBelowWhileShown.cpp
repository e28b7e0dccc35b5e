/*
 * Ties a PanelCover to this component's enabling and disabling.
 */
#include "ui/CoverBelowWhileShown.h"

#include "platform/core/GameObject.h"

namespace flint {

void CoverBelowWhileShown::OnEnable() {
  // Covering twice would record alpha 0 as the state to restore.
  if (!cover_.covering()) cover_.Cover(transform());
}

void CoverBelowWhileShown::OnDisable() {
  cover_.Uncover();
}

}  // namespace flint
