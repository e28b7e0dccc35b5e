#include "foundation/CameraObj.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace flint {

void CameraObj::Start() {
  ren = gameObject()->GetComponentInChildren<fv::SpriteRenderer>(true);
  // On the picture itself when the animation moves it from its parent (a bobbing badge).
  ani = gameObject()->GetComponentInParent<fv::Animator>();
  // The visibility pass speaks only of changes, and one that starts out of view never hears it
  // left: without this its animation would run, unseen, until it first came into view.
  if (!ren) return;
  isInCamera = ren->isVisible();
  if (ani) ani->SetEnabled(isInCamera);
}

void CameraObj::OnBecameVisible() {
  isInCamera = true;
  if (!ani) ani = gameObject()->GetComponentInParent<fv::Animator>();
  if (ani) ani->SetEnabled(true);
}

void CameraObj::OnBecameInvisible() {
  isInCamera = false;
  if (ani) ani->SetEnabled(false);
}

}  // namespace flint
