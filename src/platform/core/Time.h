#pragma once
// The game and real clocks every module reads; advanced once a frame by the Engine.

#include <cstdint>

namespace fv {

// Frame timing. The game clock follows timeScale; the unscaled and real clocks do not.
class Time {
 public:
  // Seconds of game time since start (scaled).
  static double time() { return time_; }
  // Scaled seconds of the current frame.
  static float deltaTime() { return deltaTime_; }
  // Unscaled seconds of the current frame.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  // Unscaled seconds since start, advanced by frames.
  static double unscaledTime() { return unscaledTime_; }
  // Real seconds since the application started; in headless runs this is virtual and
  // advances exactly by each frame's duration.
  static double realtimeSinceStartup() { return realtime_; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Frames started since the application began.
  static int64_t frameCount() { return frameCount_; }
  // The frame rate the window driver aims for; headless runs always step 1/60 s.
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Starts a new frame of the given real duration. Called by the Engine only.
  static void BeginFrame(double realSeconds);
  // Back to a fresh start (tests, restarts).
  static void Reset();

 private:
  static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
  static inline float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  static inline int64_t frameCount_ = 0;
  static inline int targetFrameRate_ = 60;
};

}  // namespace fv
