#include "ui/ClearOfPanels.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Redraw.h"
#include "platform/ui/RectTransform.h"

namespace flint {

fv::Rect ClearOfPanels::OnCanvas(const fv::RectTransform* rect) {
  const auto c = rect->GetCanvasCorners();
  const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool ClearOfPanels::PanelOver(const fv::Transform* panels, const fv::Rect& rect) {
  if (!panels) return false;
  for (const fv::Transform* panel : panels->children()) {
    if (!panel->gameObject()->activeSelf()) continue;
    const fv::Transform* win = panel->Find("Window");
    if (!win || !win->gameObject()->activeInHierarchy()) continue;
    // The window and what stands out of it: the ribbon above, the close button at the corner.
    const fv::Transform* parts[] = {win, win->Find("TitleRibbon"), win->Find("CloseButton")};
    for (const fv::Transform* part : parts) {
      const auto* r = dynamic_cast<const fv::RectTransform*>(part);
      if (r && r->gameObject()->activeInHierarchy() && OnCanvas(r).Overlaps(rect)) return true;
    }
  }
  return false;
}

void ClearOfPanels::LateUpdate() {
  // Panels and the block are drawn, so with no change marked since the last look the answer
  // stands.
  if (looked_ && lookedAt_ == fv::Redraw::changes()) return;
  const auto* own = dynamic_cast<const fv::RectTransform*>(transform());
  if (!own) return;
  // The block is measured and its parts hidden, so it keeps its extent while they are away.
  const bool covered = PanelOver(panels, OnCanvas(own));
  const fv::Vector3 scale = covered ? fv::Vector3{0, 0, 0} : fv::Vector3{1, 1, 1};
  for (fv::Transform* part : transform()->children()) part->SetLocalScale(scale);
  looked_ = true;
  lookedAt_ = fv::Redraw::changes();
}

}  // namespace flint
