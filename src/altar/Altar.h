#pragma once
// The altar in the village: its markers, the ritual with its zoom, and the cool-down after it.

#include <optional>
#include <string>

#include "foundation/Common.h"
#include "foundation/Selectable.h"
#include "platform/core/Component.h"
#include "platform/time/DateTime.h"

namespace fv {
class GameObject;
class Animator;
}  // namespace fv

namespace flint {

class Timer;

// Tapped, it opens the sacrifice panel. A ritual hides the main interface, zooms in and plays
// the fire's animation, whose end starts a cool-down that is stored under "AltarTime" so a
// restart resumes it.
class Altar : public fv::Component, public Selectable {
 public:
  enum class State { Available, Ritual, Cooling };

  const char* TypeName() const override { return "Altar"; }
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // The tap on the altar: opens the sacrifice panel.
  void Selected() override;
  // Plays the ritual; a cool-down that still runs is dropped, and a new one follows the ritual.
  void RitualsStart();
  // The ritual animation has ended (or its time-out has): the interface comes back and the
  // cool-down starts. Outside a ritual it does nothing, so a late event cannot restart it.
  void RitualsEnd();
  // Starts the cool-down of `targetTime` seconds.
  void StartTiming(float targetTime);
  // Timer callback: the cool-down is over.
  void OnComplete();
  // The blessing ran out: the altar is ready for the next offering.
  void OnBuffEnded();

  State state() const { return state_; }

  // The stored cool-down's wait as a start at `now` reads it (never longer than a rest, and a
  // whole rest when its end does not read), mending nothing; none when nothing is stored.
  static std::optional<Common::Wait> StoredWait(const fv::DateTime& now);

  fv::GameObject* magicPoint = nullptr;
  fv::GameObject* magicZone = nullptr;
  Timer* timer = nullptr;

  // How long the altar rests after a ritual.
  static constexpr float kCoolDownSeconds = 300.0f;
  // The camera moves this much closer for the ritual.
  static constexpr float kRitualZoom = -2.0f;
  // Past this the ritual ends even if its animation never said so, so the interface it hid
  // comes back. The authored animation lasts 3 s.
  static constexpr float kRitualTimeoutSeconds = 6.0f;
  // The animation states of the fire: the ritual, then the steady burning of the cool-down.
  static constexpr const char* kRitualState = "Ritual";
  static constexpr const char* kBurnState = "Burn";

 private:
  void EnsureTimer();
  void ShowAvailable();
  // The zone shown in its steady burn (without replaying the ritual).
  void ShowCooling();
  fv::Animator* ZoneAnimator() const;
  static void ShowMainUI(bool shown);
  static void StoreEndIn(double seconds);

  State state_ = State::Available;
};

}  // namespace flint
