#pragma once
// One badge of the reward list display: the item's picture, "+count", its name and a turning
// glow.

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"
#include "rewards/GetItem.h"

namespace fv {
class Image;
class LocalizedText;
class Text;
class Transform;
}  // namespace fv

namespace flint {

// Showing an entry is also what credits it, so a badge never shows what the player did not get.
class GetNewItem : public fv::Component {
 public:
  const char* TypeName() const override { return "GetNewItem"; }
  void Awake() override;

  // Shows and credits `entry`; gives false (and leaves the badge as it was) for an item the
  // catalogue does not know.
  bool NewItem(const GetItem* entry);

  // One full turn of the glow, in seconds.
  static constexpr float kGlowTurnSeconds = 4.0f;

  fv::Image* icon = nullptr;
  fv::Text* countText = nullptr;
  // The item's name under the count, so a badge says what it is, not only how many.
  fv::LocalizedText* nameText = nullptr;
  fv::Transform* bg = nullptr;
  fv::TweenHandle tween;
};

}  // namespace flint
