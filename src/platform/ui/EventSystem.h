#pragma once
// Pointer input for the interface: what lies under the pointer, presses and clicks.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fv {

class Graphic;

// Runs in the frame's input pass. A press goes to the topmost element under the pointer that
// catches it (elements below never hear of it); a click follows when the release lands on
// the same control. A press that began over the interface stays "over UI" until it is
// released, so the world never acts on it even if the element moved or hid meanwhile.
class EventSystem {
 public:
  // Installs the input pass and the canvases' overlay drawing.
  static void Install();
  static void Uninstall();
  // The input pass: brings the canvases up to date, then delivers this frame's pointer events.
  static void Process();

  // Every element under the screen point that catches it, topmost first: active, enabled,
  // raycastTarget, not under a CanvasGroup that lets raycasts through, containing the point
  // and accepting it through IsRaycastLocationValid.
  static std::vector<Graphic*> RaycastAll(Vector2 screen);
  // True while the pointer is over an element that catches it, or a press that began over
  // one is still held (or released this frame).
  static bool IsPointerOverUI();
  // True while the current press began over the interface: the world must ignore it.
  static bool PointerConsumedThisFrame() { return pressOverUI_; }
  // The control (a Component that is a PointerHandler) that received the current press.
  static Component* pressedControl() { return pressed_.get(); }

  // Forgets the pointer state (tests, restarts).
  static void Reset();

 private:
  static Component* HandlerFor(const Graphic* hit);
  static inline Ref<Component> pressed_;
  static inline bool pressOverUI_ = false;
  static inline Vector2 lastPosition_{};
};

}  // namespace fv
