/*
 * Projects a world object's position into the area of the marker's parent and puts the marker
 * there. Without a target or either rectangle, the marker stays where it was.
 */
#include "ui/GuideUI.h"

#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/TutorialRecord.h"
#include "ui/WorldFollower.h"

namespace flint {

void GuideUI::Reset() {
  // "Guide" is stored the moment the tutorial completes.
  if (TutorialRecord::Completed().Has() || !target) return;
  auto* rect = dynamic_cast<fv::RectTransform*>(transform());
  auto* area = rect ? dynamic_cast<fv::RectTransform*>(rect->parent()) : nullptr;
  if (!area) return;
  rect->SetAnchoredPosition(WorldFollower::WorldToCanvas(target->position(), area->size()));
}

}  // namespace flint
