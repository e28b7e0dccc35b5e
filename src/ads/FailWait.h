#pragma once
// The spinner inside a watch-ad button: turning while no advertisement is ready.

#include "platform/core/Component.h"

namespace flint {

// Hidden for good when advertising is off, since then no advertisement is ever waited for.
class FailWait : public fv::Component {
 public:
  static constexpr float kDegreesPerFrame = 2.0f;

  const char* TypeName() const override { return "FailWait"; }
  void OnEnable() override;
  void Update() override;
};

}  // namespace flint
