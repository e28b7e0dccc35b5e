// The display look for the texts a player reads at a glance: panel titles, the resource
// counters, the blessing's countdown and every label that follows a world object.

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"

namespace flint {
namespace {

void Display(fv::Transform* root, bool all) {
  if (!root) return;
  for (fv::Text* t : root->gameObject()->GetComponentsInChildren<fv::Text>(true))
    if (all || t->gameObject()->name() == "Title") t->SetDisplay(true);
}

}  // namespace

void ApplyDisplayFace(MainSceneContext& ctx) {
  Display(ctx.worldLabels, true);
  Display(ctx.panels, false);
  if (fv::Transform* counters = ctx.mainScreen->Find("ResourcesUI")) Display(counters, true);
  if (fv::Transform* bless = ctx.mainScreen->Find("BlessIcon")) Display(bless, true);
}

}  // namespace flint
