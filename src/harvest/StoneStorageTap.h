#pragma once
// The stone storage's own tap handler.

#include "platform/core/Component.h"

namespace flint {

// Sits on the stone storage in the world, so a press on the heap collects stone exactly as a
// press on the wood pile collects wood. Presses over the interface never reach it.
class StoneStorageTap : public fv::Component {
 public:
  const char* TypeName() const override { return "StoneStorageTap"; }
  void OnMouseDown() override;
};

}  // namespace flint
