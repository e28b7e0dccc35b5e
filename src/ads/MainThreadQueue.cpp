/*
 * Collects actions under a lock and runs them on the thread that calls Drain, moving each batch
 * into a list of its own first.
 */
#include "ads/MainThreadQueue.h"

namespace flint {

void MainThreadQueue::Queue(Action action, std::any param) {
  std::lock_guard guard(noDelayLock_);
  listNoDelayActions_.push_back({std::move(action), std::move(param)});
}

void MainThreadQueue::QueueAt(Action action, std::any param, double dueTime) {
  std::lock_guard guard(delayedLock_);
  listDelayedActions_.push_back({std::move(action), std::move(param), dueTime});
}

void MainThreadQueue::Drain(double now) {
  currentActions_.clear();
  {
    std::lock_guard guard(noDelayLock_);
    currentActions_.swap(listNoDelayActions_);
  }
  for (NoDelayedQueueItem& item : currentActions_) item.action(item.param);

  // The delayed list is read only after the immediate batch has run, so a QueueAt made by one of
  // those actions with a time already reached runs in this same drain.
  currentDelayed_.clear();
  {
    std::lock_guard guard(delayedLock_);
    for (auto it = listDelayedActions_.begin(); it != listDelayedActions_.end();) {
      // An item due exactly now is taken: at 10.0, times 9.5 and 10.0 run and 10.5 stays.
      if (it->time > now) {
        ++it;
        continue;
      }
      currentDelayed_.push_back(std::move(*it));
      it = listDelayedActions_.erase(it);
    }
  }
  for (DelayedQueueItem& item : currentDelayed_) item.action(item.param);
}

}  // namespace flint
