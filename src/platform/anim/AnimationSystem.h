#pragma once
// The frame pass that plays animators and particle effects.

namespace fv {

// Steps every active Animator and ParticleEffect once a frame, after Update and the scheduler
// (the Tweens phase), so parameters set in Update take effect the same frame and LateUpdate
// sees the animated pose. Also adds the particle drawing after the world, before the UI.
class AnimationSystem {
 public:
  // Adds the frame pass and the particle drawing; repeated calls do nothing. Animators and
  // effects call it themselves when they wake.
  static void Install();
  // One animation step of `seconds` for everything active (the frame pass uses the scaled
  // frame time).
  static void Step(float seconds);
  // Draws every active effect's particles through the main camera.
  static void DrawParticles();
};

}  // namespace fv
