#pragma once
// The timing engine shared by every tween and sequence: delay, loops, ease, callbacks, binding.

#include <functional>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace fv {

class SequenceNode;

// How a looping tween begins its next cycle: from the start again, or played backwards.
enum class LoopType { Restart, Yoyo };

// One running animation. Subclasses say what a point of progress looks like (a value set,
// text revealed, children of a sequence placed); this class owns when that happens. Owned by
// the TweenService while it runs at the top level, or by the sequence it was added to.
class TweenNode {
 public:
  virtual ~TweenNode() = default;

  // Settings, read as the tween plays; change them before the tween starts.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // cycles in all; -1 plays forever
  LoopType loopType = LoopType::Restart;
  Ease ease;
  bool unscaled = false;
  bool relative = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

  // Binding. `target` names the object for Tween::Kill(target) and ends the tween with the
  // object; `guard` ends it with a component it writes to; `pauseWhileInactive` holds it while
  // the target is inactive in the hierarchy.
  void SetTarget(GameObject* object);
  void SetGuard(Object* object);
  GameObject* target() const { return hasTarget_ ? target_.get() : nullptr; }
  bool pauseWhileInactive = false;

  // State.
  bool paused = false;
  bool killed = false;
  bool completed = false;
  bool begun = false;
  SequenceNode* owner = nullptr;  // the sequence that plays this one, if any
  double position() const { return position_; }
  // Seconds a full run takes, loops included, delay excluded; infinity for endless loops.
  double TotalDuration() const;
  bool IsActive() const { return !killed && !completed; }
  // True once the bound object or component has been destroyed (or is about to be).
  bool TargetGone() const;

  // Advances by `dt` seconds of the tween's clock (delay first), firing callbacks.
  void Advance(float dt);
  // Jumps to `time` seconds past the delay; reaching the end completes the tween.
  void Goto(double time, bool andPlay);
  // Stops the tween; with `complete` it first takes its end state and calls OnComplete.
  void Kill(bool complete);

  // Used by sequences: starts the tween if needed and places it `time` seconds into its run,
  // with its own loops and ease; `callbacks` says whether its callbacks fire.
  void SeekWithin(double time, bool callbacks);
  // Used by sequences on restart loops: back to the start state, ready to complete again.
  void Rewind();
  void EnsureBegun();

 protected:
  // Reads what the tween starts from (the getter, the current text); runs once, when the tween
  // first plays after its delay.
  virtual void Begin() {}
  // Shows eased progress p (0 = start, 1 = end; may overshoot for Back and Elastic).
  virtual void ApplyProgress(float p) = 0;
  // A new cycle of a looping tween begins (sequences reset their children).
  virtual void OnLoopStart(int /*loop*/) {}
  // True while this tween runs forwards in its current cycle.
  bool Forward(int loop) const { return loopType != LoopType::Yoyo || loop % 2 == 0; }
  // Whether a seek triggered by a jump is under way (sequences skip inner callbacks then).
  bool jumping_ = false;

 private:
  int LoopOf(double pos) const;
  void Render(double pos, int loop);
  void MoveTo(double pos, bool callbacks);
  void Finish(bool callbacks);

  double position_ = 0;
  int loop_ = 0;  // the cycle position_ is in
  double delayElapsed_ = 0;
  Ref<GameObject> target_;
  Ref<Object> guard_;
  bool hasTarget_ = false;
  bool hasGuard_ = false;
};

// Upper bound on loop turns walked in one step, so a tiny looping tween cannot stall a frame.
inline constexpr int kMaxLoopTurnsPerStep = 1000;

}  // namespace fv
