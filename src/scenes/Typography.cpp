// The display look for the texts a player reads at a glance: panel titles, the resource
// counters, the blessing's countdown and every label that follows a world object.

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"

namespace flint {
namespace {

// The flat middle of a title ribbon, canvas units: a title wider than that runs onto the
// ribbon's folded tails, so the fit shrinks it to this instead.
constexpr float kRibbonTitleWidth = 470.0f;

void Display(fv::Transform* root, bool all) {
  if (!root) return;
  for (fv::Text* t : root->gameObject()->GetComponentsInChildren<fv::Text>(true)) {
    const bool title = t->gameObject()->name() == "Title";
    if (!all && !title) continue;
    // The outline is dark: dark ink on a light plate (the guide's bubble) would only clog.
    const fv::Color c = t->color();
    if (0.3f * c.r + 0.59f * c.g + 0.11f * c.b < 0.5f) continue;
    t->SetDisplay(true);
    if (title && t->transform()->parent() && t->transform()->parent()->Find("TitleRibbon"))
      if (fv::RectTransform* r = t->rectTransform(); r && r->sizeDelta().x > kRibbonTitleWidth)
        r->SetSizeDelta({kRibbonTitleWidth, r->sizeDelta().y});
  }
}

}  // namespace

void ApplyDisplayFace(MainSceneContext& ctx) {
  Display(ctx.worldLabels, true);
  Display(ctx.panels, false);
  if (fv::Transform* counters = ctx.mainScreen->Find("ResourcesUI")) Display(counters, true);
  if (fv::Transform* bless = ctx.mainScreen->Find("BlessIcon")) Display(bless, true);
}

}  // namespace flint
