#include "platform/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace fv {

SequenceNode::SequenceNode() {
  ease = Ease(Ease::Linear);
}

bool SequenceNode::Insert(double time, std::shared_ptr<TweenNode> child) {
  if (!child || child.get() == this || child->owner || !child->IsActive()) {
    Log::Warn("a tween can join one sequence only, and only while it runs");
    return false;
  }
  if (child->loops < 0) {
    Log::Warn("an endlessly looping tween cannot go into a sequence: give it a loop count");
    return false;
  }
  child->owner = this;
  Entry e;
  e.start = std::max(time, 0.0) + std::max(child->delay, 0.f);
  e.end = e.start + child->TotalDuration();
  e.tween = std::move(child);
  lastStart_ = std::max(time, 0.0);
  duration = std::max(duration, static_cast<float>(e.end));
  entries_.push_back(std::move(e));
  return true;
}

void SequenceNode::InsertCallback(double time, std::function<void()> fn) {
  Entry e;
  e.start = e.end = std::max(time, 0.0);
  e.callback = std::move(fn);
  lastStart_ = e.start;
  duration = std::max(duration, static_cast<float>(e.end));
  entries_.push_back(std::move(e));
}

void SequenceNode::ExtendTo(double time) {
  duration = std::max(duration, static_cast<float>(time));
}

int SequenceNode::KillChildrenOf(const GameObject* object, bool complete) {
  int n = 0;
  for (Entry& e : entries_) {
    if (!e.tween || !e.tween->IsActive()) continue;
    if (e.tween->target() == object) {
      e.tween->Kill(complete);
      ++n;
    }
    if (auto* inner = dynamic_cast<SequenceNode*>(e.tween.get()))
      n += inner->KillChildrenOf(object, complete);
  }
  return n;
}

void SequenceNode::ApplyProgress(float p) {
  const double now = static_cast<double>(p) * duration;
  const double before = clock_;
  clock_ = now;
  if (now >= before) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      // Copy what we need: a callback may add to or end this sequence.
      Entry& e = entries_[i];
      if (!e.tween) {
        if (e.start > before && e.start <= now && !jumping_ && e.callback) {
          auto fn = e.callback;
          fn();
          if (!IsActive()) return;
        }
        continue;
      }
      TweenNode& t = *e.tween;
      if (!t.IsActive()) continue;
      if (t.TargetGone()) {
        t.killed = true;
        continue;
      }
      if (now < e.start) continue;
      // A child runs on the sequence's clock, so delays, pauses and activity of its own target
      // are the sequence's business, not the child's.
      t.SeekWithin(std::min(now, e.end) - e.start, !jumping_);
      if (!IsActive()) return;
    }
    return;
  }
  // Played backwards (a yoyo): later children give way to earlier ones on shared targets.
  for (size_t i = entries_.size(); i-- > 0;) {
    Entry& e = entries_[i];
    if (!e.tween) continue;
    TweenNode& t = *e.tween;
    if (t.killed || !t.begun) continue;
    if (t.TargetGone()) {
      t.killed = true;
      continue;
    }
    if (before <= e.start) continue;
    t.completed = false;
    t.SeekWithin(std::max(now - e.start, 0.0), false);
  }
}

void SequenceNode::OnLoopStart(int loop) {
  if (!Forward(loop)) return;
  // A new forward pass: children go back to their start states (earliest last, so the first
  // tween of a shared target decides) and callbacks arm again.
  if (loopType == LoopType::Restart || loop == 0) {
    for (size_t i = entries_.size(); i-- > 0;) {
      TweenNode* t = entries_[i].tween.get();
      if (!t || t->killed) continue;
      if (t->TargetGone())
        t->killed = true;
      else
        t->Rewind();
    }
  } else {
    for (Entry& e : entries_)
      if (e.tween && !e.tween->killed) e.tween->completed = false;
  }
  clock_ = -1;
}

}  // namespace fv
