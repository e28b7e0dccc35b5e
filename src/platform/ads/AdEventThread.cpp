#include "platform/ads/AdEventThread.h"

#include <limits>

namespace fv {

AdEventThread::AdEventThread(bool virtualClock)
    : virtual_(virtualClock), start_(std::chrono::steady_clock::now()) {
#ifndef FLINTVALE_WEB
  worker_ = std::thread([this] { Loop(); });
#endif
}

#ifdef FLINTVALE_WEB
// A browser page has no thread to spare: the work runs on the main thread at the start of a
// frame, through the same queues, once its time has come on either clock.
AdEventThread::~AdEventThread() = default;

void AdEventThread::Advance(double seconds) {
  std::unique_lock guard(lock_);
  if (virtual_) virtualNow_ += seconds;
  for (int next = NextDue(NowLocked()); next >= 0; next = NextDue(NowLocked())) {
    std::function<void()> work = std::move(items_[next].work);
    items_.erase(items_.begin() + next);
    guard.unlock();
    work();
    guard.lock();
  }
}
#else
AdEventThread::~AdEventThread() {
  {
    std::lock_guard guard(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}
#endif

double AdEventThread::NowLocked() const {
  if (virtual_) return virtualNow_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double AdEventThread::Now() const {
  std::lock_guard guard(lock_);
  return NowLocked();
}

void AdEventThread::Post(double delaySeconds, std::function<void()> work) {
  {
    std::lock_guard guard(lock_);
    items_.push_back({NowLocked() + delaySeconds, nextOrder_++, std::move(work)});
  }
  // On the virtual clock work runs only inside Advance, so what the main thread posts during a
  // frame is seen at the next frame's start, never halfway through this one.
  if (!virtual_) wake_.notify_all();
}

int AdEventThread::NextDue(double now) const {
  int best = -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.due > now) continue;
    if (best < 0 || item.due < items_[best].due ||
        (item.due == items_[best].due && item.order < items_[best].order))
      best = static_cast<int>(i);
  }
  return best;
}

#ifndef FLINTVALE_WEB
void AdEventThread::Advance(double seconds) {
  if (!virtual_) return;
  std::unique_lock guard(lock_);
  virtualNow_ += seconds;
  // Most frames have nothing due: the thread is left asleep rather than woken to find so.
  if (!running_ && NextDue(virtualNow_) < 0) return;
  open_ = true;
  wake_.notify_all();
  idle_.wait(guard, [this] { return stop_ || (!running_ && NextDue(virtualNow_) < 0); });
  open_ = false;
}

void AdEventThread::Loop() {
  std::unique_lock guard(lock_);
  while (!stop_) {
    const int next = virtual_ && !open_ ? -1 : NextDue(NowLocked());
    if (next < 0) {
      idle_.notify_all();
      if (virtual_ || items_.empty()) {
        wake_.wait(guard);
      } else {
        double soonest = std::numeric_limits<double>::max();
        for (const Item& item : items_) soonest = std::min(soonest, item.due);
        wake_.wait_for(guard, std::chrono::duration<double>(soonest - NowLocked()));
      }
      continue;
    }
    std::function<void()> work = std::move(items_[next].work);
    items_.erase(items_.begin() + next);
    running_ = true;
    guard.unlock();
    work();
    guard.lock();
    running_ = false;
  }
  idle_.notify_all();
}
#endif

}  // namespace fv
