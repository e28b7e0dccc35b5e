/*
 * Turns the frame's mouse state into pointer calls on interface controls. Install hooks Process
 * into the input phase, and Process lays out the canvases before it looks for hits. Raycast walks
 * the root canvases from the top down and Collect searches each tree in reverse drawing order;
 * HandlerFor then climbs from the front hit to the control that answers for it. The pressed
 * control and the over-UI flag persist between frames, so drag, release and click all refer to the
 * object that took the press.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/ScratchList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace fv {
namespace {

constexpr const char* kHookName = "ui.events";

// Looks only at groups on this one object. Collect asks again at each level and drops the whole
// subtree on false, so a group further up needs no separate search.
bool Blocks(const GameObject* go) {
  if (CanvasGroup::liveCount() == 0) return true;
  for (const auto& c : go->components())
    if (const auto* g = AsUi<CanvasGroup>(c.get()); g && g->enabled() && !g->blocksRaycasts())
      return false;
  return true;
}

// Reverse drawing order: later siblings and children (drawn on top) are asked first.
// Returns true to stop at the first hit when `firstOnly`.
bool Collect(Transform* t, Vector2 screen, std::vector<Graphic*>& out, bool firstOnly) {
  GameObject* go = t->gameObject();
  if (!go->activeSelf() || go->destroyPending() || !Blocks(go)) return false;
  const auto& kids = t->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (Collect(*it, screen, out, firstOnly)) return true;
  const auto& comps = go->components();
  // The first component is the transform, never a graphic.
  for (auto it = comps.rbegin(); it + 1 != comps.rend(); ++it) {
    auto* g = AsUi<Graphic>(it->get());
    if (!g || !g->enabled() || !g->raycastTarget()) continue;
    const RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screen) || !g->IsRaycastLocationValid(screen)) continue;
    out.push_back(g);
    if (firstOnly) return true;
  }
  // Also reached when hits were added but all are wanted, so Raycast carries on to the canvases
  // below.
  return false;
}

// Hits into `out`, topmost first. The hover check runs every frame, so the canvas list keeps
// its storage.
void Raycast(Vector2 screen, bool firstOnly, std::vector<Graphic*>& out) {
  static std::vector<Canvas*> kept;
  ScratchList<Canvas*> canvases(kept);
  Canvas::RootCanvases(canvases.list);
  for (auto it = canvases.list.rbegin(); it != canvases.list.rend(); ++it)
    if (Collect((*it)->transform(), screen, out, firstOnly)) break;
}

}  // namespace

void EventSystem::Install() {
  Engine::SetHook(FramePhase::Input, kHookName, [] { Process(); });
  Canvas::InstallOverlay();
}

void EventSystem::Uninstall() {
  Engine::RemoveHook(kHookName);
}

void EventSystem::Reset() {
  pressed_.reset();
  pressOverUI_ = false;
  lastPosition_ = {};
}

namespace {
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("ui.events", [] { EventSystem::Reset(); });
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) {
  std::vector<Graphic*> out;
  Raycast(screen, false, out);
  return out;
}

bool EventSystem::IsPointerOverUI() {
  if (pressOverUI_) return true;
  static std::vector<Graphic*> kept;
  ScratchList<Graphic*> hit(kept);
  Raycast(Input::mousePosition(), true, hit.list);
  return !hit.list.empty();
}

// Climbs from the hit graphic to the nearest active handler, so a press on a label inside a button
// reaches the button. The root canvas's own object is still examined before the climb ends; null
// means no control was found.
Component* EventSystem::HandlerFor(const Graphic* hit) {
  for (const Transform* t = hit->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components())
      if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    if (t->gameObject()->GetComponent<Canvas>() == Canvas::RootCanvasOf(hit)) break;
  }
  return nullptr;
}

void EventSystem::Process() {
  Canvas::UpdateAll();
  // The press that ended last frame no longer shields the world.
  if (!Input::GetMouseButton() && !Input::GetMouseButtonUp()) pressOverUI_ = false;
  const Vector2 pos = Input::mousePosition();

  if (Input::GetMouseButtonDown()) {
    const std::vector<Graphic*> hits = RaycastAll(pos);
    // Set by any hit, even one with no handler: a plain panel shields the world while pressed_
    // stays null.
    pressOverUI_ = !hits.empty();
    pressed_ = hits.empty() ? nullptr : HandlerFor(hits.front());
    if (auto* h = dynamic_cast<PointerHandler*>(pressed_.get())) h->OnPointerDown(pos);
  } else if (Input::GetMouseButton() && pos != lastPosition_) {
    if (auto* h = dynamic_cast<PointerHandler*>(pressed_.get())) h->OnDrag(pos);
  }

  if (Input::GetMouseButtonUp()) {
    // The local Ref outlives the reset, so pressedControl() is already null inside OnPointerUp and
    // the click.
    const Ref<Component> pressed = pressed_;
    pressed_.reset();
    if (auto* h = dynamic_cast<PointerHandler*>(pressed.get())) {
      h->OnPointerUp(pos);
      // Cast afresh because OnPointerUp may have hidden, moved or destroyed elements.
      const std::vector<Graphic*> hits = RaycastAll(pos);
      // Still alive and still the control under the pointer: that is a click.
      if (pressed && !hits.empty() && HandlerFor(hits.front()) == pressed.get() &&
          pressed->isActiveAndEnabled())
        h->OnPointerClick(pos);
    }
  }
  lastPosition_ = pos;
}

}  // namespace fv
