#include "platform/haptics/Vibration.h"

#ifdef FLINTVALE_WEB
#include <emscripten.h>
#endif

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace fv {
namespace {

// A phone's motor cannot render less, and a longer pulse stops feeling like a tap.
constexpr int kShortestMs = 10;
constexpr int kLongestMs = 400;

struct PulseState {
  int count = 0;
  double busyUntil = -1;  // play time, seconds
};

PulseState& State() {
  static PulseState state;
  return state;
}

[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("haptics", [] { State() = PulseState{}; });

#ifdef FLINTVALE_WEB
// Browsers without a motor (desktops, iPhones) have no vibration call at all; one that has it
// may still refuse before the first touch, which is no fault of ours.
EM_JS(int, fv_has_vibration, (), { return typeof navigator.vibrate == 'function' ? 1 : 0; });
EM_JS(void, fv_vibrate, (int ms), {
  try {
    navigator.vibrate(ms);
  } catch (e) {
  }
});
#endif

}  // namespace

bool Vibration::Available() {
#ifdef FLINTVALE_WEB
  return fv_has_vibration() != 0;
#else
  return false;
#endif
}

void Vibration::Pulse(int milliseconds) {
  PulseState& s = State();
  const double now = Time::realtimeSinceStartup();
  if (now < s.busyUntil) return;
  const int ms = std::clamp(milliseconds, kShortestMs, kLongestMs);
  s.busyUntil = now + ms / 1000.0;
  ++s.count;
#ifdef FLINTVALE_WEB
  if (Available()) fv_vibrate(ms);
#endif
}

int Vibration::PulseCount() {
  return State().count;
}

}  // namespace fv
