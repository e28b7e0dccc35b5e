#pragma once
// Runs the game in a desktop window: SDL events in, frames paced to the target frame rate.

union SDL_Event;

namespace fv {

// The window's main loop. Pointer positions become screen pixels with the origin lower-left;
// hiding or minimizing the window pauses the game as a phone sending it to the background would.
class WindowDriver {
 public:
  // Frames until the window is closed (Application::Quit).
  static void Run();
  // Frames until the window is closed or `seconds` of real time have passed (the window
  // benchmark, which plays the real loop for a measured span).
  static void RunFor(double seconds);
  // Feeds one SDL event to Input and Application; exposed so tests can drive it.
  static void HandleEvent(const SDL_Event& event);
};

}  // namespace fv
