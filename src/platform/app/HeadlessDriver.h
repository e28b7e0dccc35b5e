#pragma once
// Runs the game without a window on a virtual clock: every frame is exactly 1/60 s and the
// wall clock moves with the frames, so a scenario that waits an hour takes well under a second.

#include <functional>

namespace fv {

// Steps the Engine in fixed frames. Draws nothing unless a frame is asked for, since drawing
// is most of a frame's cost and scenarios only look at pixels when they take a screenshot.
class HeadlessDriver {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // Ties the wall clock to the frames (`advanceWallClock` hears each frame's seconds) and
  // stops the per-frame drawing.
  static void Install(std::function<void(double)> advanceWallClock);
  // Frees the wall clock and draws every frame again, as a window needs.
  static void Uninstall();

  // One frame of exactly kFrameSeconds.
  static void Step();
  // Frames for `seconds` (rounded to whole frames, so "wait 1" is always 60 frames).
  static void Run(double seconds);
  // Draws the current state into the off-screen frame (before a screenshot).
  static void DrawNow();
};

}  // namespace fv
