#pragma once
// The simulated network's own thread: runs posted work once its delay has passed, on the real
// clock in a window or on a virtual clock that the frames move headless.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace fv {

// A worker thread with a timetable. Work due at the same moment runs in the order posted.
class AdEventThread {
 public:
  explicit AdEventThread(bool virtualClock);
  ~AdEventThread();
  AdEventThread(const AdEventThread&) = delete;
  AdEventThread& operator=(const AdEventThread&) = delete;

  // Runs `work` on the thread once `delaySeconds` have passed on its clock.
  void Post(double delaySeconds, std::function<void()> work);
  // Virtual clock: moves it on by `seconds` and returns once everything due by then has run,
  // work posted by that work included, so a frame always sees the same events. Real clock:
  // nothing.
  void Advance(double seconds);
  // Seconds on the thread's clock since it started.
  double Now() const;
  // The thread's id, to tell its calls from the main thread's.
  std::thread::id id() const { return worker_.get_id(); }

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> work;
  };
  void Loop();
  // Index of the next item due by the clock, or -1; under the lock.
  int NextDue(double now) const;
  double NowLocked() const;

  const bool virtual_;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::vector<Item> items_;
  uint64_t nextOrder_ = 0;
  double virtualNow_ = 0;
  bool running_ = false;  // an item is being run outside the lock
  bool open_ = false;     // virtual clock: inside Advance, when work may run
  bool stop_ = false;
  std::chrono::steady_clock::time_point start_;
  std::thread worker_;
};

}  // namespace fv
