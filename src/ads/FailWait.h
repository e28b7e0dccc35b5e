#pragma once
// The spinner inside a watch-ad button: turning while no advertisement is ready.

#include "platform/core/Component.h"

namespace fv {
class Button;
}

namespace flint {

// Hidden for good when advertising is off, since then no advertisement is ever waited for.
class FailWait : public fv::Component {
 public:
  static constexpr float kDegreesPerFrame = 2.0f;

  const char* TypeName() const override { return "FailWait"; }
  void OnEnable() override;
  void Update() override;
};

// Gives a watch-ad button its "FailWait" spinner, which also puts it in the ad buttons' list.
void AddFailWait(fv::Button* button);

}  // namespace flint
