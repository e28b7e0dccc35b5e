#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ScratchList.h"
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
  for (const auto& c : child->gameObject()->components()) {
    const auto* g = AsUi<Graphic>(c.get());
    if (!g || g->destroyPending()) continue;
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
  // Laid out every frame: the row keeps its storage.
  ScratchList<Slot> row(slots_);
  std::vector<Slot>& kids = row.list;
  for (Transform* t : self->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->destroyPending())
      kids.push_back({rt});
  }
  if (kids.empty()) return;

  const Rect area = self->rect();
  const float innerW = area.width - padding.left - padding.right;
  const float innerH = area.height - padding.top - padding.bottom;
  const float fx = AnchorFractionX(childAlignment);
  const float fyFromTop = 1 - AnchorFractionY(childAlignment);

  float sum = 0;
  for (Slot& k : kids) {
    const Vector2 current = k.rt->size();
    const Vector2 pref = (childControlWidth || childControlHeight) ? Preferred(k.rt) : Vector2{};
    k.width = childControlWidth ? pref.x : current.x;
    k.height = childControlHeight ? (childForceExpandHeight ? innerH : pref.y) : current.y;
    sum += k.width;
  }
  const float gaps = spacing * static_cast<float>(kids.size() - 1);
  const float spare = innerW - sum - gaps;
  // Spare width goes to the children (or their slots) only when expanding; otherwise the
  // row as a whole is aligned inside the padding.
  const float extraEach =
      childForceExpandWidth && spare > 0 ? spare / static_cast<float>(kids.size()) : 0;
  float x = padding.left + (extraEach > 0 ? 0 : std::max(spare, 0.0f) * fx);
  if (spare < 0 && !childForceExpandWidth) x = padding.left + spare * fx;

  for (const Slot& k : kids) {
    RectTransform* rt = k.rt;
    float slot = k.width + extraEach;
    float w = childControlWidth ? slot : k.width;
    const float h = k.height;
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
  // Runs before every raycast and draw, so the list keeps its storage, and the order among
  // groups of one depth is kept by sorting on their place in the registry (a stable sort would
  // allocate a buffer each time).
  struct Entry {
    int depth;
    size_t order;
    HorizontalLayoutGroup* group;
  };
  static std::vector<Entry> kept;
  ScratchList<Entry> live(kept);
  const std::vector<HorizontalLayoutGroup*>& all = All();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]->isActiveAndEnabled() && !all[i]->gameObject()->destroyPending())
      live.list.push_back({Depth(all[i]->transform()), i, all[i]});
  std::sort(live.list.begin(), live.list.end(), [](const Entry& a, const Entry& b) {
    return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
  });
  for (const Entry& e : live.list) e.group->SetLayoutHorizontal();
}

}  // namespace fv
