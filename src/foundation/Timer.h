#pragma once
// A per-object countdown: a plot, a cool-down or a blessing each run one.

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace flint {

using CompleteEvent = std::function<void()>;
using UpdateEvent = std::function<void(float)>;

// Counts towards a target on the real clock (or the game clock), calling back every running
// frame and once past the target. Pauses with the application, since countdowns that must
// survive the background are stored as end times by their owners.
class Timer : public fv::Component {
 public:
  const char* TypeName() const override { return "Timer"; }

  // Creates an empty object named `name` carrying a new Timer.
  static Timer* createTimer(const std::string& name);

  // The form every caller uses: restarts with the given target; the object survives the end.
  void startTiming(float timeTarget, bool isDownNow, CompleteEvent onCompleted, UpdateEvent update,
                   bool isTimer = true);
  // Counts `seconds` for `owner`, calling `process(elapsed)` on it every running frame (when
  // given) and `complete()` once past the end. The timer holds the owner weakly: a timer that
  // outlives its owner calls nothing.
  template <class Owner>
  void StartFor(Owner* owner, float seconds, void (Owner::*complete)(),
                void (Owner::*process)(float) = nullptr) {
    fv::Ref<Owner> self(owner);
    UpdateEvent update;
    if (process)
      update = [self, process](float p) {
        if (self) (self.get()->*process)(p);
      };
    startTiming(
        seconds, false,
        [self, complete] {
          if (self) (self.get()->*complete)();
        },
        std::move(update));
  }
  // The full form: every field from its argument.
  void startTiming(float timeTarget, bool isDownNow, CompleteEvent onCompleted, UpdateEvent update,
                   bool isIgnoreTimeScale, bool isRepeate, bool isDestory, float offsetTime,
                   bool isEnd, bool isTimer);
  // Remaining time, within 0 .. timeTarget.
  float GetTimeNow() const;
  // Ends the timer (destroying its object when isDestory).
  void destory();
  void pauseTimer();
  void connitueTimer();
  void reStartTimer();
  void changeTargetTime(float time);

  void Update() override;
  void OnApplicationPause(bool paused) override;

  UpdateEvent updateEvent;
  CompleteEvent onCompleted;
  bool isLog = true;
  float timeTarget = 0;
  float timeStart = 0;
  float offsetTime = 0;
  bool isTimer = false;
  bool isDestory = true;
  bool isEnd = false;
  bool isIgnoreTimeScale = true;
  bool isRepeate = false;
  float now = 0;
  float downNow = 0;
  bool isDownNow = false;

 private:
  float Clock() const;
  float _pauseTime = 0;
  bool pausedByApplication_ = false;
};

}  // namespace flint
