#pragma once
// Hides the panels drawn under a panel while it shows, so one window is on screen at a time
// (no second ribbon or close button peeking out), and brings them back as they were.

#include <vector>

#include "platform/core/Ref.h"

namespace fv {
class CanvasGroup;
class Transform;
}  // namespace fv

namespace flint {

class PanelCover {
 public:
  // Hides every shown panel among `panel`'s earlier siblings; they stop catching taps too.
  void Cover(fv::Transform* panel);
  void Uncover();
  bool covering() const { return !covered_.empty(); }

 private:
  struct Covered {
    fv::Ref<fv::CanvasGroup> group;
    float alpha;
    bool blocksRaycasts;
  };
  std::vector<Covered> covered_;
};

}  // namespace flint
