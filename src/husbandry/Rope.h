#pragma once
// The rope thrown up the field from the player's place at the foot of the view.

#include "platform/core/Component.h"

namespace fv {
class Animator;
}

namespace flint {

// Its throw animation carries it up the field and calls Hide at the end; a runner touched on
// the way is caught.
class Rope : public fv::Component {
 public:
  const char* TypeName() const override { return "Rope"; }
  void Awake() override;
  void OnTriggerEnter2D(fv::Collider2D* other) override;

  // Back at the foot of the view, ready to throw.
  void SetReady();
  // Plays the throw; ignored unless the rope is out and waiting.
  void Throw();
  // End of the throw: hidden, and ready again a second later after a miss.
  void Hide();
  // Off the field altogether.
  void SetHide();
  // Drops a pending return to ready (the player left the field).
  void CancelReady();

  static constexpr float kReadyAfterMissSeconds = 1.0f;

  fv::Animator* animator = nullptr;
  bool isCaught = false;
};

}  // namespace flint
