#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>

namespace fv {

void TweenNode::SetTarget(GameObject* object) {
  target_ = object;
  hasTarget_ = object != nullptr;
}

void TweenNode::SetGuard(Object* object) {
  guard_ = object;
  hasGuard_ = object != nullptr;
}

bool TweenNode::TargetGone() const {
  if (hasTarget_) {
    GameObject* go = target_.get();
    // Destroy is deferred to the end of the frame; a tween must not call back into an object
    // that is already on its way out.
    if (!go || go->destroyPending()) return true;
  }
  return hasGuard_ && !guard_;
}

double TweenNode::TotalDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::max(duration, 0.f)) * std::max(loops, 1);
}

int TweenNode::LoopOf(double pos) const {
  const int last = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
  if (duration <= 0) return 0;
  const double turns = std::floor(pos / duration);
  return turns >= last ? last : static_cast<int>(turns);
}

void TweenNode::Render(double pos, int loop) {
  if (duration <= 0) {
    ApplyProgress(Forward(0) || loops < 0 ? 1.f : 0.f);
    return;
  }
  const float local = static_cast<float>(pos - static_cast<double>(loop) * duration);
  float frac = std::clamp(local / duration, 0.f, 1.f);
  if (!Forward(loop)) frac = 1 - frac;
  ApplyProgress(ease.Evaluate(frac));
}

void TweenNode::EnsureBegun() {
  if (begun) return;
  begun = true;
  delayElapsed_ = delay;
  Begin();
  if (onStart) onStart();
}

void TweenNode::Advance(float dt) {
  if (!IsActive()) return;
  if (TargetGone()) {
    killed = true;
    return;
  }
  if (paused) return;
  if (pauseWhileInactive) {
    GameObject* go = target();
    if (go && !go->activeInHierarchy()) return;
  }
  double step = std::max(dt, 0.f);
  if (delayElapsed_ < delay) {
    delayElapsed_ += step;
    if (delayElapsed_ < delay) return;
    // The part of this frame past the delay counts, so chained timings do not drift by a frame.
    step = delayElapsed_ - delay;
    delayElapsed_ = delay;
  }
  EnsureBegun();
  if (!IsActive()) return;
  MoveTo(position_ + step, true);
}

void TweenNode::MoveTo(double pos, bool callbacks) {
  const double total = TotalDuration();
  if (duration <= 0 && loops < 0) {
    // An endless loop of nothing: hold the end state rather than spin on loop turns.
    Render(0, 0);
    if (callbacks && onUpdate) onUpdate();
    return;
  }
  pos = std::min(pos, total);
  // Most steps stay in the current cycle; only a turn needs the division.
  const double cycleStart = static_cast<double>(loop_) * duration;
  const int target = pos >= cycleStart && pos < cycleStart + duration ? loop_ : LoopOf(pos);
  for (int turns = 0; loop_ < target && turns < kMaxLoopTurnsPerStep; ++turns) {
    // Close each cycle crossed on its exact end state before the next begins.
    ApplyProgress(Forward(loop_) ? 1.f : 0.f);
    if (callbacks && onStepComplete) onStepComplete();
    if (!IsActive()) return;
    ++loop_;
    OnLoopStart(loop_);
  }
  position_ = pos;
  if (pos >= total) {
    Finish(callbacks);
    return;
  }
  Render(pos, loop_);
  if (callbacks && onUpdate) onUpdate();
}

void TweenNode::Finish(bool callbacks) {
  position_ = TotalDuration();
  loop_ = LoopOf(position_);
  // The last step lands exactly on the end value before anyone hears of completion.
  ApplyProgress(Forward(loop_) ? 1.f : 0.f);
  if (callbacks && onUpdate) onUpdate();
  completed = true;
  if (callbacks && onStepComplete) onStepComplete();
  if (callbacks && onComplete) onComplete();
}

void TweenNode::Goto(double time, bool andPlay) {
  if (!IsActive()) return;
  if (TargetGone()) {
    killed = true;
    return;
  }
  EnsureBegun();
  if (!IsActive()) return;
  paused = !andPlay;
  jumping_ = true;
  const double total = TotalDuration();
  time = std::max(time, 0.0);
  if (time >= total) {
    Finish(true);
    jumping_ = false;
    return;
  }
  if (time < position_) {
    // Going back: restart the bookkeeping of cycles from the first one.
    position_ = 0;
    loop_ = 0;
    OnLoopStart(0);
  }
  MoveTo(time, false);
  jumping_ = false;
}

void TweenNode::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete && !TargetGone()) {
    EnsureBegun();
    if (IsActive() && std::isfinite(TotalDuration())) {
      Finish(true);
      return;
    }
  }
  killed = true;
}

void TweenNode::SeekWithin(double time, bool callbacks) {
  if (!IsActive()) return;
  EnsureBegun();
  if (!IsActive()) return;
  const bool wasJumping = jumping_;
  jumping_ = !callbacks;
  if (time < position_) {
    position_ = 0;
    loop_ = 0;
    OnLoopStart(0);
  }
  MoveTo(time, callbacks);
  jumping_ = wasJumping;
}

void TweenNode::Rewind() {
  completed = false;
  position_ = 0;
  loop_ = 0;
  if (begun) {
    OnLoopStart(0);
    ApplyProgress(0.f);
  }
}

}  // namespace fv
