#pragma once
// A card whose looks put a button where its own parts stand moves the parts aside while such a
// look is shown: a check-in day's claim button covered the amount it pays.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fv {
class GameObject;
class RectTransform;
}  // namespace fv

namespace flint {

// Placed on the card: every frame it is shown, the parts stand at their `away` places while any
// of `looks` is shown and at their `home` places otherwise. The looks are switched by whoever
// owns them; the card only follows.
class MakeRoomWhileShown : public fv::Component {
 public:
  const char* TypeName() const override { return "MakeRoomWhileShown"; }
  void LateUpdate() override;

  struct Spot {
    fv::Vector2 position, size;
  };
  struct Part {
    fv::Ref<fv::RectTransform> rect;
    Spot home, away;
  };
  std::vector<fv::Ref<fv::GameObject>> looks;
  std::vector<Part> parts;

 private:
  int placed_ = -1;  // -1 not yet, 0 home, 1 away
};

}  // namespace flint
