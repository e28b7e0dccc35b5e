/*
 * Drives timers through simulated engine time and checks when they complete, repeat, pause and
 * stay ended. Each case creates named timers in an empty scene, starts them with callbacks that
 * count, and then runs the engine for a chosen span. The log is captured throughout, since misuse
 * shows up as a warning.
 */
#include <gtest/gtest.h>

#include "foundation/Timer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace flint;

namespace {

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fv::Engine::Reset();
    fv::SceneManager::Register("T", [](fv::Scene&) {});
    fv::SceneManager::LoadScene("T");
    fv::Log::StartCapture();
  }
  void TearDown() override {
    fv::Log::StopCapture();
    fv::Engine::Reset();
  }
};

TEST_F(TimerTest, PausedTimeDoesNotCountTowardsTheTarget) {
  Timer* t = Timer::createTimer("GroundTime0");
  int completed = 0;
  t->startTiming(
      10, false, [&] { ++completed; }, nullptr);
  // 5 s and 4.9 s of running time make 9.9, just short of the target; the paused 5 s add nothing.
  // Another 0.2 s brings it to 10.1.
  fv::Engine::Run(5);
  fv::Application::SetPaused(true);
  fv::Engine::Run(5);
  fv::Application::SetPaused(false);
  fv::Engine::Run(4.9);
  EXPECT_EQ(completed, 0);
  fv::Engine::Run(0.2);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(t->isEnd);
  EXPECT_NE(fv::SceneManager::Find("GroundTime0"), nullptr) << "the short form keeps its object";
}

TEST_F(TimerTest, RepeatingTimerCompletesOncePerCycleFromZero) {
  Timer* t = Timer::createTimer("Repeat");
  int completed = 0;
  // -1 means not recorded yet. The step callback stores the first time it sees after the first
  // completion, which must lie within a frame of zero.
  float firstAfterRestart = -1;
  t->startTiming(
      1, false, [&] { ++completed; },
      [&](float now) {
        if (completed == 1 && firstAfterRestart < 0) firstAfterRestart = now;
      },
      true, true, false, 0, false, true);
  // The extra 0.05 s leaves room for frame rounding at the third completion.
  fv::Engine::Run(3.05);
  EXPECT_EQ(completed, 3);
  EXPECT_NEAR(firstAfterRestart, 0.0f, 1.0f / 60 + 1e-4f);
}

TEST_F(TimerTest, ChangingTheTargetInsideTheCompletionStillEndsTheTimer) {
  Timer* t = Timer::createTimer("BuffTime");
  int completed = 0, steps = 0;
  t->startTiming(
      1, false,
      [&] {
        ++completed;
        // The new target is set while the timer is completing and must not revive it.
        t->changeTargetTime(30);
      },
      [&](float) { ++steps; });
  fv::Engine::Run(1.1);
  const int stepsAtEnd = steps;
  // Longer than the new target of 30 s, so a timer that had carried on would complete a second
  // time.
  fv::Engine::Run(40);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(steps, stepsAtEnd);
  EXPECT_TRUE(t->isEnd);
  EXPECT_NE(fv::SceneManager::Find("BuffTime"), nullptr);
}

TEST_F(TimerTest, PausingAnEndedTimerOnlyWarnsAndResumeLeavesUnstartedTimersAlone) {
  Timer* ended = Timer::createTimer("Ended");
  ended->startTiming(0.1f, false, nullptr, nullptr);
  Timer* idle = Timer::createTimer("Idle");
  fv::Engine::Run(0.5);
  ended->pauseTimer();
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "计时已经结束！"));
  EXPECT_TRUE(ended->isEnd);
  // Resuming restarts timers stopped by the pause, so `idle`, which was never started, must be
  // left out of it.
  fv::Application::SetPaused(true);
  fv::Application::SetPaused(false);
  fv::Engine::Run(0.5);
  EXPECT_FALSE(idle->isTimer) << "a timer that never started must not start on resume";
  EXPECT_NE(fv::SceneManager::Find("Idle"), nullptr);
}

}  // namespace
