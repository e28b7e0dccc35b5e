/*
 * Checks delayed and repeating calls on a component: when they fall due, how they are cancelled,
 * and which clock they follow. The fixture loads a scene with one host component, tests schedule
 * named calls on it, and Engine::Run advances the frames that run them. Counters captured by
 * reference show how often a call ran.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace fv;

namespace {

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Register("T",
                           [](Scene& s) { s.CreateObject("Host")->AddComponent<Component>(); });
    SceneManager::LoadScene("T");
    host = SceneManager::Find("Host")->GetComponent<Component>();
  }
  void TearDown() override { Engine::Reset(); }
  // Belongs to the loaded scene, so it must not be used once its object is destroyed or the engine
  // is reset.
  Component* host = nullptr;
};

TEST_F(SchedulerTest, RepeatingCallKeepsLeftoverTime) {
  std::vector<double> times;
  host->InvokeRepeating("Tick", 1.0, 1.0, [&] { times.push_back(Time::time()); });
  Engine::Run(10.0);
  ASSERT_EQ(times.size(), 10u);
  // Frames are 1/60 s: each call lands in the first frame at or after n seconds, never drifting.
  for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], i + 1.0, 1.0 / 60 + 1e-9);
  // What is left of the period counts from the due time, not from the frame that ran it.
  Engine::Run(0.25);
  ASSERT_TRUE(host->InvokeTimeLeft("Tick"));
  // The tenth call was due at 10 s, so the next is due at 11 s; at about 10.25 s some 0.75 s is
  // left.
  EXPECT_NEAR(*host->InvokeTimeLeft("Tick"), 11.0 - Time::time(), 1e-9);
  EXPECT_FALSE(host->InvokeTimeLeft("Tock"));
}

TEST_F(SchedulerTest, GuardedBurstYieldsOneCallAndCancelStopsIt) {
  int calls = 0;
  // Only the first pass finds the name free and schedules; the other four see it pending.
  for (int i = 0; i < 5; ++i)
    if (!host->IsInvoking("Judge")) host->Invoke("Judge", 2.0, [&] { ++calls; });
  EXPECT_TRUE(host->IsInvoking("Judge"));
  EXPECT_DOUBLE_EQ(host->InvokeTimeLeft("Judge").value_or(-1), 2.0);
  Engine::Run(2.5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host->IsInvoking("Judge"));
  EXPECT_FALSE(host->InvokeTimeLeft("Judge")) << "a single call that ran has nothing left";
  // A delay of 0 still waits for a frame, so cancelling right away means it never runs.
  host->InvokeRepeating("Loop", 0, 0.5, [&] { ++calls; });
  host->CancelInvoke("Loop");
  Engine::Run(2.0);
  EXPECT_EQ(calls, 1);
}

// A running call is out of its entry while it runs; what it does to its own schedule must hold.
TEST_F(SchedulerTest, ARepeatingCallMayStopOrReplaceItselfFromInside) {
  int kept = 0, stopped = 0, replaced = 0, replacement = 0;
  host->InvokeRepeating("Kept", 1.0, 1.0, [&] { ++kept; });
  host->InvokeRepeating("Stopped", 1.0, 1.0, [&] {
    ++stopped;
    host->CancelInvoke("Stopped");
  });
  host->InvokeRepeating("Replaced", 1.0, 1.0, [&] {
    ++replaced;
    host->CancelInvoke("Replaced");
    host->InvokeRepeating("Replaced", 0.5, 0.5, [&] { ++replacement; });
  });
  // Replaced runs at 1 s, and its replacement at 1.5, 2, 2.5 and 3 s, hence 4. The extra 0.05 s
  // leaves room for calls that land a frame late.
  Engine::Run(3.05);
  EXPECT_EQ(kept, 3) << "the call goes back into its entry after each run";
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(host->IsInvoking("Stopped"));
  EXPECT_EQ(replaced, 1);
  EXPECT_EQ(replacement, 4);
  EXPECT_TRUE(host->IsInvoking("Replaced"));
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentNeverRun) {
  int calls = 0;
  host->Invoke("Late", 1.0, [&] { ++calls; });
  Destroy(host->gameObject());
  Engine::Run(2.0);
  EXPECT_EQ(calls, 0);
}

TEST_F(SchedulerTest, GameClockFollowsTimeScale) {
  int calls = 0;
  host->Invoke("Half", 1.0, [&] { ++calls; });
  Time::SetTimeScale(0.5f);
  // At half speed 1.5 s is 0.75 s of game time, short of the 1 s delay; 0.6 s more makes 1.05 s.
  // The real-time clock ignores the scale and reads 2.1 s.
  Engine::Run(1.5);
  EXPECT_EQ(calls, 0);
  Engine::Run(0.6);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 2.1, 1e-6);
}

}  // namespace
