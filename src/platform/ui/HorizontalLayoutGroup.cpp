#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace fv {
namespace {

std::vector<HorizontalLayoutGroup*>& All() {
  static std::vector<HorizontalLayoutGroup*> list;
  return list;
}

int Depth(const Transform* t) {
  int d = 0;
  for (; t->parent(); t = t->parent()) ++d;
  return d;
}

Vector2 Preferred(const RectTransform* child) {
  Vector2 p{};
  for (const Graphic* g : child->gameObject()->GetComponents<Graphic>()) {
    const Vector2 s = g->preferredSize();
    p = {std::max(p.x, s.x), std::max(p.y, s.y)};
  }
  return p;
}

}  // namespace

HorizontalLayoutGroup::HorizontalLayoutGroup() {
  All().push_back(this);
}

HorizontalLayoutGroup::~HorizontalLayoutGroup() {
  std::erase(All(), this);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  std::vector<RectTransform*> kids;
  for (Transform* t : self->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->destroyPending())
      kids.push_back(rt);
  }
  if (kids.empty()) return;

  const Rect area = self->rect();
  const float innerW = area.width - padding.left - padding.right;
  const float innerH = area.height - padding.top - padding.bottom;
  const float fx = AnchorFractionX(childAlignment);
  const float fyFromTop = 1 - AnchorFractionY(childAlignment);

  std::vector<float> widths(kids.size()), heights(kids.size());
  float sum = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const Vector2 current = kids[i]->size();
    const Vector2 pref = (childControlWidth || childControlHeight) ? Preferred(kids[i]) : Vector2{};
    widths[i] = childControlWidth ? pref.x : current.x;
    heights[i] = childControlHeight ? (childForceExpandHeight ? innerH : pref.y) : current.y;
    sum += widths[i];
  }
  const float gaps = spacing * static_cast<float>(kids.size() - 1);
  const float spare = innerW - sum - gaps;
  // Spare width goes to the children (or their slots) only when expanding; otherwise the
  // row as a whole is aligned inside the padding.
  const float extraEach =
      childForceExpandWidth && spare > 0 ? spare / static_cast<float>(kids.size()) : 0;
  float x = padding.left + (extraEach > 0 ? 0 : std::max(spare, 0.0f) * fx);
  if (spare < 0 && !childForceExpandWidth) x = padding.left + spare * fx;

  for (size_t i = 0; i < kids.size(); ++i) {
    RectTransform* rt = kids[i];
    float slot = widths[i] + extraEach;
    float w = childControlWidth ? slot : widths[i];
    const float h = heights[i];
    const float childX = x + (slot - w) * fx;
    const float childY = padding.top + (innerH - h) * fyFromTop;
    rt->SetAnchors({0, 1}, {0, 1});
    if (childControlWidth || childControlHeight) rt->SetSizeDelta({w, h});
    const Vector2 pv = rt->pivot();
    rt->SetAnchoredPosition({childX + pv.x * w, -(childY + (1 - pv.y) * h)});
    x += slot + spacing;
  }
}

void HorizontalLayoutGroup::ApplyAll() {
  std::vector<HorizontalLayoutGroup*> live;
  for (HorizontalLayoutGroup* g : All())
    if (g->isActiveAndEnabled() && !g->gameObject()->destroyPending()) live.push_back(g);
  std::stable_sort(live.begin(), live.end(),
                   [](auto* a, auto* b) { return Depth(a->transform()) < Depth(b->transform()); });
  for (HorizontalLayoutGroup* g : live) g->SetLayoutHorizontal();
}

}  // namespace fv
