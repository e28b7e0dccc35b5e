#pragma once
// The chainable settings and controls shared by tween handles and sequences.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/tween/TweenNode.h"

namespace fv {

// Settings and controls on a running tween, each returning the handle so calls chain:
//   Tween::Scale(win, 1.f, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { isOpen = true; });
// Every call on a tween that has finished or been killed does nothing, so a stored handle
// never needs checking before use.
template <class Self>
class TweenOptions {
 public:
  // The curve of the tween's progress; the default is quadratic ease-out.
  Self& SetEase(Ease ease) {
    return Set([&](TweenNode& n) { n.ease = ease; });
  }
  // The curve by its content-file name ("OutBack"); unknown names warn and use the default.
  Self& SetEase(std::string_view name) { return SetEase(Ease::FromName(name)); }
  // Seconds to wait before the tween starts (and reads its start value).
  Self& SetDelay(float seconds) {
    return Set([&](TweenNode& n) { n.delay = seconds > 0 ? seconds : 0; });
  }
  // Cycles in all (-1 plays forever); Yoyo plays every second cycle backwards.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Set([&](TweenNode& n) {
      n.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
      n.loopType = type;
    });
  }
  // True: runs on unscaled time, so it keeps moving while the game's time scale is 0.
  Self& SetUpdate(bool unscaled) {
    return Set([&](TweenNode& n) { n.unscaled = unscaled; });
  }
  // The end is an offset from the start value rather than a value of its own.
  Self& SetRelative(bool relative = true) {
    return Set([&](TweenNode& n) { n.relative = relative; });
  }
  // Names the object the tween animates: Tween::Kill(object) stops it, and it dies silently
  // with the object.
  Self& SetTarget(GameObject* object) {
    return Set([&](TweenNode& n) { n.SetTarget(object); });
  }
  // As SetTarget; with `pauseWhileInactive` it also holds still while the object is inactive.
  Self& SetLink(GameObject* object, bool pauseWhileInactive = false) {
    return Set([&](TweenNode& n) {
      n.SetTarget(object);
      n.pauseWhileInactive = pauseWhileInactive;
    });
  }
  // Called once when the tween starts playing, after its delay.
  Self& OnStart(std::function<void()> fn) {
    return Set([&](TweenNode& n) { n.onStart = std::move(fn); });
  }
  // Called after every step that changed the tween's value.
  Self& OnUpdate(std::function<void()> fn) {
    return Set([&](TweenNode& n) { n.onUpdate = std::move(fn); });
  }
  // Called at the end of every cycle of a looping tween (and of the single cycle of others).
  Self& OnStepComplete(std::function<void()> fn) {
    return Set([&](TweenNode& n) { n.onStepComplete = std::move(fn); });
  }
  // Called once when the tween has reached its end value; never for killed tweens.
  Self& OnComplete(std::function<void()> fn) {
    return Set([&](TweenNode& n) { n.onComplete = std::move(fn); });
  }

  // Stops the tween; with `complete` it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false) {
    if (auto n = Live()) n->Kill(complete);
  }
  // Jumps to the end at once: end value, then OnComplete.
  void Complete() { Kill(true); }
  // Jumps to `seconds` past the delay (the start value is read first if needed). A time at or
  // past the end completes the tween. Paused afterwards unless `andPlay`.
  void Goto(float seconds, bool andPlay = false) {
    if (auto n = Live()) n->Goto(seconds, andPlay);
  }
  void Pause() {
    if (auto n = Live()) n->paused = true;
  }
  void Play() {
    if (auto n = Live()) n->paused = false;
  }

  // False once the tween finished or was killed (or for an empty handle).
  bool IsActive() const { return Live() != nullptr; }
  bool IsPlaying() const {
    auto n = Live();
    return n && !n->paused;
  }
  // Seconds played past the delay, loops included.
  float Elapsed() const {
    auto n = Live();
    return n ? static_cast<float>(n->position()) : 0.f;
  }
  // Seconds of one cycle.
  float Duration() const {
    auto n = Live();
    return n ? n->duration : 0.f;
  }

  // The timing engine behind the handle, for modules that build on it.
  std::shared_ptr<TweenNode> node() const { return Live(); }

 protected:
  TweenOptions() = default;
  explicit TweenOptions(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}
  std::shared_ptr<TweenNode> Live() const {
    auto n = node_.lock();
    return n && n->IsActive() ? n : nullptr;
  }
  template <class F>
  Self& Set(F&& f) {
    if (auto n = Live()) f(*n);
    return static_cast<Self&>(*this);
  }
  std::weak_ptr<TweenNode> node_;
};

}  // namespace fv
