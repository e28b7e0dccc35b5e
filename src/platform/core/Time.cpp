#include "platform/core/Time.h"

namespace fv {

void Time::BeginFrame(double realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  // A frame that stalls for long (a debugger, a dragged window) must not make timers jump:
  // cap the game-time step as engines usually do; the real clock still takes it whole.
  constexpr double kMaxFrameSeconds = 1.0 / 3.0;
  const double step = realSeconds > kMaxFrameSeconds ? kMaxFrameSeconds : realSeconds;
  realtime_ += realSeconds;
  unscaledDeltaTime_ = static_cast<float>(step);
  unscaledTime_ += step;
  deltaTime_ = static_cast<float>(step * timeScale_);
  time_ += step * timeScale_;
  ++frameCount_;
}

void Time::Reset() {
  time_ = unscaledTime_ = realtime_ = 0;
  deltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  targetFrameRate_ = 60;
}

}  // namespace fv
