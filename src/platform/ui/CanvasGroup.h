#pragma once
// Alpha and interaction settings shared by a whole subtree of the interface.

#include "platform/core/Component.h"
#include "platform/core/Redraw.h"
#include "platform/ui/UiKind.h"

namespace fv {

// Fades a subtree (alpha multiplies down nested groups), and can make it non-interactable
// (its controls show their disabled look) or transparent to raycasts.
class CanvasGroup : public Component {
 public:
  static constexpr uint8_t kKind = kCanvasGroupKind;
  CanvasGroup() {
    SetKind(kKind);
    ++live_;
  }
  ~CanvasGroup() override {
    --live_;
    if (!interactable_) --barring_;
  }
  const char* TypeName() const override { return "CanvasGroup"; }
  // How many groups exist: raycasts and drawing skip looking for groups when there are none.
  static int liveCount() { return live_; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a) { Redraw::Assign(alpha_, a); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) {
    if (on == interactable_) return;
    barring_ += on ? -1 : 1;
    interactable_ = on;
  }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // Whether every enabled group from `c`'s object up to the root allows interaction.
  static bool AllowsInteraction(const Component* c);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  static inline int live_ = 0;
  // Groups that are not interactable. Every button asks each frame whether it may be pressed,
  // and almost always none is.
  static inline int barring_ = 0;
};

}  // namespace fv
