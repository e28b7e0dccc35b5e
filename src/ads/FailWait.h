#pragma once
// The spinner inside a watch-ad button: turning while no advertisement is ready.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {
class Button;
class Transform;
}  // namespace fv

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

// The one look of a watch-ad button: blue, the video mark inside it at its leading end with the
// caption beside, and its spinner.
fv::Button* WatchButton(fv::Transform* parent, const std::string& name, const std::string& caption,
                        fv::Vector2 anchor, fv::Vector2 pos, fv::Vector2 size,
                        std::function<void()> onClick);

}  // namespace flint
