#pragma once
// Work handed to the main thread: from the ad network's thread, or from game code that wants it
// done in a later frame.

#include <any>
#include <functional>
#include <mutex>
#include <vector>

namespace flint {

// Two lists, each under its own lock held only to append or to take a batch; the batch runs
// outside the locks, so an action may queue more, which run in a later drain.
class MainThreadQueue {
 public:
  using Action = std::function<void(const std::any& param)>;

  // Waits for the next drain.
  struct NoDelayedQueueItem {
    Action action;
    std::any param;
  };
  // Waits until the game clock reaches `time` (seconds).
  struct DelayedQueueItem {
    Action action;
    std::any param;
    double time = 0;
  };

  // Any thread.
  void Queue(Action action, std::any param);
  // `dueTime` on the game clock; the delayed list is for the main thread, which owns that clock.
  void QueueAt(Action action, std::any param, double dueTime);
  // Main thread, once a frame: runs the waiting items, then the delayed ones due by `now`,
  // each in the order queued.
  void Drain(double now);

 private:
  std::mutex noDelayLock_;
  std::vector<NoDelayedQueueItem> listNoDelayActions_;
  std::mutex delayedLock_;
  std::vector<DelayedQueueItem> listDelayedActions_;
  // Kept between frames so a drain allocates nothing once they have grown.
  std::vector<NoDelayedQueueItem> currentActions_;
  std::vector<DelayedQueueItem> currentDelayed_;
};

}  // namespace flint
