/*
 * Runs one throw as a cycle: SetReady shows the rope and reopens the panel's throw, Throw starts
 * the animation, and either its Hide event or a touched runner ends it. A miss leads back to
 * SetReady after a pause; a catch hands over to the tug and leaves the rope hidden.
 */
#include "husbandry/Rope.h"

#include "foundation/BackManager.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/UICaughtPanel.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "ui/UIMrg.h"

namespace flint {

void Rope::Awake() {
  if (!animator) animator = gameObject()->GetComponent<fv::Animator>();
  fv::AnimationEvents::Register(this, "Hide", [this] { Hide(); });
}

void Rope::SetReady() {
  isCaught = false;
  // The rope hangs at the foot of the view, where the tug scenes' parent stands.
  transform()->SetLocalPosition({0, 0, 0});
  gameObject()->SetActive(true);
  if (animator) animator->SetBool("Idle", true);
  if (UICaughtPanel* panel = UIMrg::Find(&UIMrg::caughtPanel)) {
    panel->BeginThrow();
    panel->isThrow = false;
  }
}

void Rope::Throw() {
  if (!gameObject()->activeInHierarchy()) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Rope", 1.0f);
  if (animator) animator->SetBool("Idle", false);
}

void Rope::OnTriggerEnter2D(fv::Collider2D* other) {
  if (!other || other->tag() != "Enemy" || isCaught) return;
  // Must be set before Hide, which schedules the return to ready whenever isCaught is false; the
  // rope would otherwise come back during the tug.
  isCaught = true;
  Hide();
  fv::GameObject* runner = other->gameObject();
  runner->SetActive(false);
  if (HuntingGame* game = HuntingGame::Instance()) game->SwitchCaughtAni(runner->name());
  if (UICaughtPanel* panel = UIMrg::Find(&UIMrg::caughtPanel)) panel->BeginTug();
}

void Rope::Hide() {
  gameObject()->SetActive(false);
  if (isCaught) return;
  fv::Ref<Rope> self(this);
  Invoke("SetReady", kReadyAfterMissSeconds, [self] {
    if (self) self->SetReady();
  });
}

// Schedules no return, but one already pending after a miss survives until CancelReady drops it.
void Rope::SetHide() {
  isCaught = false;
  gameObject()->SetActive(false);
}

void Rope::CancelReady() {
  CancelInvoke("SetReady");
}

}  // namespace flint
