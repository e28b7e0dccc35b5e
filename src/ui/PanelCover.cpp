/*
 * Hides panels through their CanvasGroup's alpha and raycast blocking, leaving the objects active,
 * and keeps each one's earlier values for Uncover to put back.
 */
#include "ui/PanelCover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIPanel.h"

namespace flint {

void PanelCover::Cover(fv::Transform* panel) {
  fv::Transform* parent = panel ? panel->parent() : nullptr;
  if (!parent) return;
  for (fv::Transform* sibling : parent->children()) {
    if (sibling == panel) break;  // only what is drawn under this window
    fv::GameObject* other = sibling->gameObject();
    if (!other->activeSelf() || !other->GetComponent<UIPanel>()) continue;
    auto* group = other->GetComponent<fv::CanvasGroup>();
    // A group added here stays on the panel after Uncover.
    if (!group) group = other->AddComponent<fv::CanvasGroup>();
    // The state must be saved before the two calls below overwrite it.
    covered_.push_back({fv::Ref<fv::CanvasGroup>(group), group->alpha(), group->blocksRaycasts()});
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

void PanelCover::Uncover() {
  for (const Covered& c : covered_) {
    // A group destroyed while covered is skipped.
    if (!c.group) continue;
    c.group->SetAlpha(c.alpha);
    c.group->SetBlocksRaycasts(c.blocksRaycasts);
  }
  // Emptying the list makes covering() false, so a later Cover starts afresh and a repeated
  // Uncover does nothing.
  covered_.clear();
}

}  // namespace flint
