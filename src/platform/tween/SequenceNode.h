#pragma once
// The timeline behind a Sequence: child tweens, pauses and callbacks placed at times.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/TweenNode.h"

namespace fv {

// Plays its children by its own clock. A child tween is placed at a start time and runs for its
// own duration (its loops included); a callback fires when the clock passes its time going
// forward. Sequences default to a linear ease so their children keep their own timing.
class SequenceNode : public TweenNode {
 public:
  SequenceNode();

  // Places `child` at `time` (its own delay is added). Returns false if the child cannot be
  // placed: already in a sequence, finished, or looping forever.
  bool Insert(double time, std::shared_ptr<TweenNode> child);
  void InsertCallback(double time, std::function<void()> fn);
  // Lengthens the timeline to at least `time` (an interval at the end).
  void ExtendTo(double time);
  // End of the timeline so far, where Append places the next child.
  double end() const { return static_cast<double>(duration); }
  // Start time of the last child placed, where Join places the next one.
  double lastStart() const { return lastStart_; }
  // Kills the children bound to `object` (Tween::Kill reaches into sequences).
  int KillChildrenOf(const GameObject* object, bool complete);

 protected:
  void ApplyProgress(float p) override;
  void OnLoopStart(int loop) override;

 private:
  struct Entry {
    double start = 0, end = 0;
    std::shared_ptr<TweenNode> tween;  // null for a callback
    std::function<void()> callback;
  };
  std::vector<Entry> entries_;
  double clock_ = -1;  // timeline time last shown; negative before the first frame
  double lastStart_ = 0;
};

}  // namespace fv
