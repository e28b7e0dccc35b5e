#pragma once
// Keeps the main screen's counters from showing through under a tall panel.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class Transform;
class RectTransform;
}  // namespace fv

namespace flint {

// Placed on a block of the main screen's controls: while an open panel's window (its ribbon and
// close button included) reaches over the block, the block's parts are hidden (scaled to
// nothing, so what flies to them still finds its place), and they come back when it is gone. A tall
// panel's ribbon ran over the wood counter, and two layers of numbers read as neither.
class ClearOfPanels : public fv::Component {
 public:
  const char* TypeName() const override { return "ClearOfPanels"; }
  void LateUpdate() override;

  // The layer whose children are the panels, each with a "Window".
  fv::Transform* panels = nullptr;

  // Whether an open panel's window covers any part of `rect`, in canvas units.
  static bool PanelOver(const fv::Transform* panels, const fv::Rect& rect);
  // A rectangle's extent on the canvas, scale included.
  static fv::Rect OnCanvas(const fv::RectTransform* rect);

 private:
  // Redraw::changes() after its last look.
  unsigned long lookedAt_ = 0;
  bool looked_ = false;
};

}  // namespace flint
