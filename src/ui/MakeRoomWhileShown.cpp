/*
 * Checks the looks late in each frame and moves the parts only when the answer changes.
 */
#include "ui/MakeRoomWhileShown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace flint {

void MakeRoomWhileShown::LateUpdate() {
  bool away = false;
  for (const fv::Ref<fv::GameObject>& look : looks) away = away || (look && look->activeSelf());
  // The initial -1 equals neither state, so the first run always places the parts.
  if (placed_ == static_cast<int>(away)) return;
  placed_ = static_cast<int>(away);
  for (const Part& part : parts) {
    if (!part.rect) continue;
    const Spot& spot = away ? part.away : part.home;
    part.rect->SetAnchoredPosition(spot.position);
    part.rect->SetSizeDelta(spot.size);
  }
}

}  // namespace flint
