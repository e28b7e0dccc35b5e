/*
 * Registers for the animation's end event on waking and passes it on to the altar.
 */
#include "altar/MagicAni.h"

#include "altar/Altar.h"
#include "platform/anim/AnimationEvents.h"

namespace flint {

void MagicAni::Awake() {
  fv::AnimationEvents::Register(this, "RitualsEnd", [this] { RitualsEnd(); });
}

void MagicAni::RitualsEnd() {
  if (altar) altar->RitualsEnd();
}

}  // namespace flint
