/*
 * Each builder call locks the weak handle, edits the shared SequenceNode timeline and returns
 * itself for chaining. Once the sequence has finished or been killed, Timeline() gives null and
 * the call does nothing.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenService.h"

namespace fv {

Sequence Sequence::Create() {
  auto node = std::make_shared<SequenceNode>();
  TweenService::Add(node);
  return Sequence(node);
}

std::shared_ptr<SequenceNode> Sequence::Timeline() const {
  return std::static_pointer_cast<SequenceNode>(Live());
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
  if (auto seq = Timeline()) seq->Insert(seconds, tween.node());
  return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  if (auto seq = Timeline()) seq->Insert(seq->end(), tween.node());
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  // lastStart() leaves out the previous child's own delay, and intervals do not move it: after a
  // 2-second tween at 0 and AppendInterval(1), Join still places at 0.
  if (auto seq = Timeline()) seq->Insert(seq->lastStart(), tween.node());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto seq = Timeline()) seq->ExtendTo(seq->end() + (seconds > 0 ? seconds : 0));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto seq = Timeline()) seq->InsertCallback(seq->end(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (auto seq = Timeline()) seq->InsertCallback(seconds, std::move(fn));
  return *this;
}

}  // namespace fv
