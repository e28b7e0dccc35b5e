#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace fv {

bool CanvasGroup::AllowsInteraction(const Component* c) {
  // Every button asks each frame for its look: without a group that bars, nothing can.
  if (barring_ == 0) return true;
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (const auto& comp : t->gameObject()->components()) {
      const auto* g = AsUi<CanvasGroup>(comp.get());
      if (g && !g->destroyPending() && g->enabled() && !g->interactable()) return false;
    }
  return true;
}

}  // namespace fv
