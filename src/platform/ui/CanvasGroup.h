#pragma once
// Alpha and interaction settings shared by a whole subtree of the interface.

#include "platform/core/Component.h"
#include "platform/core/Redraw.h"

namespace fv {

// Fades a subtree (alpha multiplies down nested groups), and can make it non-interactable
// (its controls show their disabled look) or transparent to raycasts.
class CanvasGroup : public Component {
 public:
  CanvasGroup() { ++live_; }
  ~CanvasGroup() override { --live_; }
  const char* TypeName() const override { return "CanvasGroup"; }
  // How many groups exist: raycasts and drawing skip looking for groups when there are none.
  static int liveCount() { return live_; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { Redraw::Assign(alpha_, a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Whether every enabled group from `c`'s object up to the root allows interaction.
  static bool AllowsInteraction(const Component* c);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  static inline int live_ = 0;
};

}  // namespace fv
