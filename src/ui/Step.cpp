#include "ui/Step.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/GuideController.h"
#include "ui/GuideUI.h"

namespace flint {

fv::RectTransform* Step::CurrentTarget() const {
  for (fv::RectTransform* t : targets)
    if (t && t->gameObject()->activeInHierarchy()) return t;
  return nullptr;
}

void Step::Excute(GuideController* controller) {
  gameObject()->SetActive(true);
  if (give)
    for (const auto& [item, count] : grant) give(item, count);
  // Markers are placed when their step runs, not only in the start view: by now the camera may
  // show another area.
  for (fv::RectTransform* t : targets)
    if (GuideUI* marker = t ? t->gameObject()->GetComponent<GuideUI>() : nullptr) marker->Reset();
  if (!controller) return;
  controller->passesTaps = takesTaps;
  controller->Guide(CurrentTarget(), guideType, scale, scaleTime, translateType, tranTime);
  if (targetPos) {
    const fv::Vector3 c = controller->Center();
    targetPos->SetAnchoredPosition({c.x, c.y});
  }
}

}  // namespace flint
