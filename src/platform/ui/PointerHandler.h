#pragma once
// What a control implements to receive pointer events from the EventSystem.

#include "platform/core/Math.h"

namespace fv {

// Mixed into a Component. The EventSystem sends a press to the first handler found from the
// topmost element under the pointer up through its parents; a click follows when the release
// finds the same handler. Positions are screen pixels.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(Vector2 /*screen*/) {}
  virtual void OnDrag(Vector2 /*screen*/) {}
  virtual void OnPointerUp(Vector2 /*screen*/) {}
  virtual void OnPointerClick(Vector2 /*screen*/) {}
};

}  // namespace fv
