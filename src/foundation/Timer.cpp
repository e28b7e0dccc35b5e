/*
 * Measures elapsed time as the clock's reading less the start and less the time spent paused, and
 * reports it on each running frame. startTiming or reStartTimer sets the start, Update calls the
 * callbacks, and past the target the timer either restarts or ends through destory. After the end,
 * pausing and continuing do nothing but warn until a restart clears isEnd.
 */
#include "foundation/Timer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace flint {

Timer* Timer::createTimer(const std::string& name) {
  return fv::SceneManager::CreateObject(name)->AddComponent<Timer>();
}

float Timer::Clock() const {
  return static_cast<float>(isIgnoreTimeScale ? fv::Time::realtimeSinceStartup()
                                              : fv::Time::time());
}

void Timer::startTiming(float target, bool downNowMode, CompleteEvent completed, UpdateEvent update,
                        bool running) {
  timeTarget = target;
  isDownNow = downNowMode;
  isTimer = running;
  offsetTime = 0;
  isDestory = false;
  isEnd = false;
  isIgnoreTimeScale = true;
  isRepeate = false;
  // Read after isIgnoreTimeScale is set, since Clock chooses its time source by that flag.
  timeStart = Clock();
  // An empty callback leaves the one from an earlier start in place.
  if (completed) onCompleted = std::move(completed);
  if (update) updateEvent = std::move(update);
}

void Timer::startTiming(float target, bool downNowMode, CompleteEvent completed, UpdateEvent update,
                        bool ignoreTimeScale, bool repeat, bool destroyAtEnd, float offset,
                        bool ended, bool running) {
  timeTarget = target;
  isDownNow = downNowMode;
  isIgnoreTimeScale = ignoreTimeScale;
  isRepeate = repeat;
  isDestory = destroyAtEnd;
  offsetTime = offset;
  isEnd = ended;
  isTimer = running;
  timeStart = Clock();
  if (completed) onCompleted = std::move(completed);
  if (update) updateEvent = std::move(update);
}

// now dates from the last running frame, so the result stands still while paused: a target of 10
// with now at 3.5 gives 6.5, and an overshoot gives 0.
float Timer::GetTimeNow() const {
  return std::clamp(timeTarget - now, 0.0f, timeTarget);
}

void Timer::Update() {
  if (!isTimer) return;
  now = Clock() - offsetTime - timeStart;
  downNow = timeTarget - now;
  if (updateEvent) updateEvent(isDownNow ? downNow : now);
  if (now > timeTarget) {
    if (onCompleted) onCompleted();
    // A completion callback may have restarted us with changeTargetTime; a non-repeating timer
    // still ends here, which is what its owners rely on.
    if (isRepeate) {
      reStartTimer();
    } else {
      destory();
    }
  }
}

void Timer::destory() {
  isTimer = false;
  isEnd = true;
  if (isDestory) fv::Destroy(gameObject());
}

void Timer::pauseTimer() {
  if (isEnd) {
    if (isLog) fv::Log::Warn("计时已经结束！");
    return;
  }
  if (isTimer) {
    isTimer = false;
    _pauseTime = Clock();
  }
}

void Timer::connitueTimer() {
  if (isEnd) {
    if (isLog) fv::Log::Warn("计时已经结束！请从新计时！");
    return;
  }
  if (!isTimer) {
    // Started at 100, paused at 104 and continued at 110, the offset becomes 6, so at 111 the
    // elapsed time is 111 - 6 - 100 = 5.
    offsetTime += Clock() - _pauseTime;
    isTimer = true;
  }
}

void Timer::reStartTimer() {
  isTimer = true;
  isEnd = false;
  timeStart = Clock();
  offsetTime = 0;
}

void Timer::changeTargetTime(float time) {
  // Keeps the object alive when a completion callback calls this and Update then ends the timer.
  isDestory = false;
  timeTarget = time;
  timeStart = Clock();
  reStartTimer();
}

void Timer::OnApplicationPause(bool paused) {
  // Only a timer that the pause stopped is continued on return: continuing a timer that was
  // never started would run it with a zero target and destroy its object.
  if (paused) {
    // Must be read before pauseTimer clears isTimer.
    pausedByApplication_ = isTimer && !isEnd;
    pauseTimer();
  } else if (pausedByApplication_) {
    pausedByApplication_ = false;
    connitueTimer();
  }
}

}  // namespace flint
