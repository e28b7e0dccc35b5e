#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace fv {

bool CanvasGroup::AllowsInteraction(const Component* c) {
  for (const Transform* t = c->transform(); t; t = t->parent())
    for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
      if (g->enabled() && !g->interactable()) return false;
  return true;
}

}  // namespace fv
