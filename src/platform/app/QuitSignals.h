#pragma once
// SIGTERM and SIGINT for a game without a window.

namespace fv {

// A window hears the desktop's quit through SDL; a headless run has no event loop, so these
// handlers note the signal and the frame that follows quits through the normal path (every
// component hears OnApplicationQuit, the store closes with its last retry).
class QuitSignals {
 public:
  // Catches SIGTERM and SIGINT from now on (after SDL started, whose own handlers would turn
  // them into events nobody reads).
  static void Install();
  // Puts back the handlers that were there before Install.
  static void Uninstall();
  // The signal received since Install, or 0.
  static int Received();
  // Forgets a received signal (tests).
  static void Clear();
};

}  // namespace fv
