#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/ScratchList.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextContentSizeFitter.h"

namespace fv {
namespace {

// The overlay order of the interface among the render system's passes: after the world.
constexpr int kOverlayOrder = 100;

std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
int g_sequence = 0;
// Redraw::changes() when the layouts last came out as they went in; none is needed until
// something changes again.
unsigned long g_settledAt = 0;
bool g_settled = false;
// A restarted game numbers its canvases from the start again, as a fresh process does.
[[maybe_unused]] const bool kResetWithEngine = Engine::AddResetStep("ui.canvas", [] {
  g_sequence = 0;
  g_settled = false;
});

// An element's bounding box on screen, in SDL's top-left pixel coordinates.
SDL_Rect ScreenBox(const RectTransform* rt) {
  if (!rt) return {0, 0, Screen::width(), Screen::height()};
  const auto c = rt->GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const float h = static_cast<float>(Screen::height());
  // Rounds outwards so partly covered pixels stay inside. On a screen 100 high, y from 10.4 to
  // 20.6 gives top floor(79.4) = 79 and bottom ceil(89.6) = 90, a height of 11.
  const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(h - y1));
  return {left, top, static_cast<int>(std::ceil(x1)) - left,
          static_cast<int>(std::ceil(h - y0)) - top};
}

void DrawSubtree(Transform* t, float alpha) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || go->destroyPending()) return;
  // One pass over the components, without building lists: this runs for every element.
  const auto& comps = go->components();
  if (CanvasGroup::liveCount() > 0)
    for (const auto& c : comps)
      if (const auto* g = AsUi<CanvasGroup>(c.get()); g && g->enabled()) alpha *= g->alpha();
  if (alpha <= 0) return;
  for (size_t i = 1; i < comps.size(); ++i)  // [0] is the transform
    if (auto* g = AsUi<Graphic>(comps[i].get()); g && g->enabled()) g->Draw(alpha);
  const RectMask* mask = nullptr;
  if (RectMask::liveCount() > 0)
    for (const auto& c : comps)
      if (const auto* m = AsUi<RectMask>(c.get()); m && m->enabled()) mask = m;
  if (!mask) {
    for (Transform* child : t->children()) DrawSubtree(child, alpha);
    return;
  }
  if (!Graphics::ready()) return;
  SDL_Rect outer{};
  const bool hadClip = Graphics::GetClip(&outer);
  SDL_Rect clip = ScreenBox(static_cast<const RectTransform*>(t));
  if (hadClip && !SDL_IntersectRect(&clip, &outer, &clip)) clip = {0, 0, 0, 0};
  if (clip.w > 0 && clip.h > 0) {
    Graphics::SetClip(&clip);
    for (Transform* child : t->children()) DrawSubtree(child, alpha);
  }
  Graphics::SetClip(hadClip ? &outer : nullptr);
}

}  // namespace

Canvas::Canvas() : sequence_(++g_sequence) {}

Canvas::~Canvas() {
  std::erase(Enabled(), this);
}

float Canvas::scaleFactor() {
  // A screen 960 pixels high gives 0.5 pixels per unit. The fallback of 1 keeps ScreenToCanvas
  // from dividing by zero.
  return Screen::height() > 0 ? static_cast<float>(Screen::height()) / kHeightUnits : 1.0f;
}

Vector2 Canvas::CanvasSize() {
  const float h = static_cast<float>(std::max(Screen::height(), 1));
  return {static_cast<float>(Screen::width()) * kHeightUnits / h, kHeightUnits};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) {
  const float s = scaleFactor();
  // On a 1280 x 960 screen, (100, -200) becomes (100 * 0.5 + 640, -200 * 0.5 + 480) = (690, 380).
  return {p.x * s + Screen::width() * 0.5f, p.y * s + Screen::height() * 0.5f};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
  const float s = scaleFactor();
  return {(screen.x - Screen::width() * 0.5f) / s, (screen.y - Screen::height() * 0.5f) / s};
}

RectTransform* Canvas::rectTransform() const {
  return AsUi<RectTransform>(gameObject()->transform());
}

Canvas* Canvas::RootCanvasOf(const Component* c) {
  Canvas* root = nullptr;
  // Keeps climbing after a match, so the last canvas found is the outermost.
  for (const Transform* t = c->transform(); t; t = t->parent())
    if (Canvas* found = t->gameObject()->GetComponent<Canvas>()) root = found;
  return root;
}

bool Canvas::isRootCanvas() const {
  return RootCanvasOf(this) == this;
}

void Canvas::Awake() {
  if (!rectTransform())
    Log::Error("canvas {} needs a RectTransform: create it with CreateObject<RectTransform>",
               gameObject()->name());
  FitToScreen();
}

void Canvas::OnEnable() {
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
    Enabled().push_back(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
}

void Canvas::FitToScreen() {
  // Asked for every canvas before every raycast and draw; the frame size rarely changes.
  if (fittedW_ == Screen::width() && fittedH_ == Screen::height()) return;
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  fittedW_ = Screen::width();
  fittedH_ = Screen::height();
  const float s = scaleFactor();
  const Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3{1, 1, 1};
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  rt->SetLocalScale({div(s, ps.x), div(s, ps.y), 1});
  rt->SetLocalRotation(0);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(CanvasSize());  // re-lays out every element below
  rt->SetPosition({fittedW_ * 0.5f, fittedH_ * 0.5f, 0});
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  RootCanvases(out);
  return out;
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Enabled())
    if (c->isActiveAndEnabled() && !c->gameObject()->destroyPending() && c->isRootCanvas())
      out.push_back(c);
  // std::sort may reorder equal elements, so the creation number breaks ties and keeps the
  // stacking the same from frame to frame.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_
                                                : a->sequence_ < b->sequence_;
  });
}

void Canvas::UpdateAll() {
  // Layouts follow only from what is drawn (texts, sizes, placements, activation, the frame
  // size), and every change to that is marked. A pass that changed something runs again next
  // time, as a nested layout may need a second one; a pass that changed nothing holds until
  // the next change.
  const unsigned long before = Redraw::changes();
  if (g_settled && before == g_settledAt) return;
  for (Canvas* c : Enabled()) c->FitToScreen();
  TextContentSizeFitter::FitAll();
  HorizontalLayoutGroup::ApplyAll();
  g_settled = Redraw::changes() == before;
  g_settledAt = before;
}

void Canvas::Draw() {
  if (RectTransform* rt = rectTransform()) DrawSubtree(rt, 1.0f);
}

void Canvas::DrawAll() {
  UpdateAll();
  static std::vector<Canvas*> kept;
  ScratchList<Canvas*> roots(kept);
  RootCanvases(roots.list);
  for (Canvas* c : roots.list) c->Draw();
}

void Canvas::InstallOverlay() {
  RenderSystem::SetOverlayPass("ui", kOverlayOrder, [] { DrawAll(); });
}

Vector2 ScreenCenter(const RectTransform* rt) {
  Canvas::UpdateAll();  // a layout waiting for this frame's pass would move the element
  const auto c = rt->GetWorldCorners();
  // Corners 0 and 2 are opposite, so their midpoint is the centre even when the element is
  // rotated.
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace fv
