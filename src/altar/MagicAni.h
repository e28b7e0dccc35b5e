#pragma once
// The ritual fire's hook for the event at the end of its animation.

#include "platform/core/Component.h"

namespace flint {

class Altar;

// Sits on the ritual effect, whose authored animation calls "RitualsEnd" when it finishes.
class MagicAni : public fv::Component {
 public:
  const char* TypeName() const override { return "MagicAni"; }
  void Awake() override;

  // Tells the altar the ritual is over.
  void RitualsEnd();

  Altar* altar = nullptr;
};

}  // namespace flint
