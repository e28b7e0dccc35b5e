#pragma once
// Runs an object's animation only while a camera sees it.

#include "platform/core/Component.h"

namespace fv {
class Animator;
class SpriteRenderer;
}  // namespace fv

namespace flint {

// On the object with the picture; the animation is its own or its nearest parent's. Unseen
// animations would otherwise redraw an idle village every frame.
class CameraObj : public fv::Component {
 public:
  const char* TypeName() const override { return "CameraObj"; }
  void Start() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  bool isInCamera = false;
  fv::Animator* ani = nullptr;
  fv::SpriteRenderer* ren = nullptr;
};

}  // namespace flint
