#pragma once
// Short vibrations of the device the game runs on.

namespace fv {

// One pulse of the device's motor at a time. The browser build asks the page's vibration call;
// a desktop has no motor, so there a pulse moves nothing and is only counted, which is what
// tests and scenarios read.
class Vibration {
 public:
  // Whether a pulse can reach a motor here: a page whose browser has the vibration call.
  static bool Available();
  // A pulse of `milliseconds`. One asked for while the last one still runs is dropped, so the
  // fish of one strike are felt as one catch, not as a buzz.
  static void Pulse(int milliseconds);
  // The pulses sent since the start, or since the engine's last reset (a restart).
  static int PulseCount();
};

}  // namespace fv
