#pragma once
// Owns the running tweens and advances them once a frame in the engine's tween pass.

#include <memory>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace fv {

class GameObject;

// The tween pass. Tweens run in creation order; one created during the pass (in another's
// OnComplete, say) waits for the next frame, so it starts cleanly from its first step.
class TweenService {
 public:
  // Plugs the pass into the frame (Engine::Step), on Time::deltaTime or, for unscaled tweens,
  // Time::unscaledDeltaTime. Safe to call any number of times; the first tween calls it.
  static void Install();
  static void Uninstall();
  // One pass with explicit frame times (the installed pass calls this; tests may too).
  static void Update(float deltaTime, float unscaledDeltaTime);

  // Starts playing `node` at the top level from the next pass.
  static void Add(std::shared_ptr<TweenNode> node);
  // Kills every tween of `object`, including those inside sequences; returns how many.
  static int Kill(const GameObject* object, bool complete = false);
  // True while a tween of `object` runs at the top level.
  static bool IsTweening(const GameObject* object);
  // Kills every tween.
  static void KillAll(bool complete = false);
  // Tweens running at the top level (sequences count once).
  static int ActiveCount();
  // Drops every tween without callbacks and uninstalls the pass (tests, restarts).
  static void Reset();

 private:
  static inline std::vector<std::shared_ptr<TweenNode>> active_;
  static inline std::vector<std::shared_ptr<TweenNode>> pending_;
  static inline bool updating_ = false;
  static inline bool installed_ = false;
};

}  // namespace fv
