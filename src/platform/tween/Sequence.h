#pragma once
// A timeline of tweens, pauses and callbacks played as one tween.

#include <functional>
#include <memory>

#include "platform/tween/SequenceNode.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenOptions.h"

namespace fv {

// Builds and controls a sequence. Tweens added to it stop playing on their own and follow its
// clock; set their options (delay, loops, ease) before adding them.
//   Sequence::Create().AppendCallback(close).AppendInterval(1).AppendCallback(move);
class Sequence : public TweenOptions<Sequence> {
 public:
  Sequence() = default;
  // A new, empty sequence, already running (it plays what is added to it from the next step).
  static Sequence Create();

  // Adds `tween` at the end of the timeline.
  Sequence& Append(const TweenHandle& tween);
  Sequence& Append(const Sequence& inner) { return Append(inner.handle()); }
  // Adds `tween` to start together with the last thing added.
  Sequence& Join(const TweenHandle& tween);
  // Adds `tween` at `seconds` from the sequence's start.
  Sequence& Insert(float seconds, const TweenHandle& tween);
  // Adds a pause at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  // Adds a call at the end of the timeline.
  Sequence& AppendCallback(std::function<void()> fn);
  // Adds a call at `seconds` from the start.
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

  // The same sequence as a plain handle, for fields that hold any tween.
  TweenHandle handle() const { return TweenHandle(node_); }
  operator TweenHandle() const { return handle(); }

 private:
  explicit Sequence(std::weak_ptr<TweenNode> node) : TweenOptions(std::move(node)) {}
  std::shared_ptr<SequenceNode> Timeline() const;
};

}  // namespace fv
