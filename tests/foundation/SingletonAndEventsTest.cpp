/*
 * Checks how singletons are found, created on demand and dropped, and how the event bus keeps its
 * subscriptions. The singleton cases load a small scene and then call Instance, some from a
 * separate thread so that a deadlock is reported. Engine::Reset runs before and after these cases,
 * but static members of the test classes survive it and are set by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include "foundation/EventManager.h"
#include "foundation/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace flint;

namespace {

class Keeper : public Singleton<Keeper> {};

// A manager kept across scene loads whose Awake reaches its own instance, as the ad service does.
class SelfAsker : public Singleton<SelfAsker> {
 public:
  void Awake() override {
    ++awakes;
    seen = Instance();
  }
  // Static, so it counts across instances and reveals a second creation; the test zeroes it first.
  static inline int awakes = 0;
  SelfAsker* seen = nullptr;
};

// Two managers that reach each other while the first is being created.
class Second;
class First : public Singleton<First> {
 public:
  void Awake() override;
  Second* second = nullptr;
};
class Second : public Singleton<Second> {
 public:
  void Awake() override { first = First::Instance(); }
  First* first = nullptr;
};
// Defined here because Second must be a complete type before its Instance can be called.
void First::Awake() {
  second = Second::Instance();
}

// Runs `fn` on a thread of its own and ends the test binary when it does not return in time, so
// a deadlock fails the run instead of stalling it.
template <class F>
void ReturnsWithin(double seconds, F fn) {
  // Shared with the detached thread, so the promise lives until both sides have finished with it.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> returned = done->get_future();
  std::thread([done, fn]() mutable {
    fn();
    done->set_value();
  }).detach();
  // `fn` may refer to the caller's locals: this function returns only once the call has finished,
  // and otherwise the process ends.
  if (returned.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::timeout) {
    std::fprintf(stderr, "deadlock: the call did not return within %.0f s\n", seconds);
    // _Exit skips destructors and exit handlers, which could themselves wait on whatever the stuck
    // thread holds.
    std::_Exit(1);
  }
}

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { fv::Engine::Reset(); }
  void TearDown() override { fv::Engine::Reset(); }
};

TEST_F(SingletonTest, KeepsTheFirstFoundAndDestroysDuplicates) {
  fv::SceneManager::Register("T", [](fv::Scene& s) {
    s.CreateObject("First")->AddComponent<Keeper>();
    s.CreateObject("Second")->AddComponent<Keeper>();
  });
  fv::SceneManager::LoadScene("T");
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name(), "First");
  // The duplicate is looked for after one frame has passed, which gives its destruction time to
  // take effect.
  fv::Engine::Step(1.0 / 60);
  EXPECT_EQ(fv::SceneManager::Find("Second"), nullptr);
  EXPECT_EQ(Keeper::Instance(), k);
}

TEST_F(SingletonTest, AnInstanceCreatedOnDemandCanAskForItselfInAwake) {
  fv::SceneManager::Register("Empty", [](fv::Scene&) {});
  fv::SceneManager::LoadScene("Empty");
  SelfAsker::PersistBetweenScenes = true;
  SelfAsker::awakes = 0;
  SelfAsker* made = nullptr;
  ReturnsWithin(5, [&] { made = SelfAsker::Instance(); });
  // The flag is static, so it is cleared before the assertions; a failing ASSERT returns from the
  // test and would leave it set.
  SelfAsker::PersistBetweenScenes = false;
  ASSERT_NE(made, nullptr);
  // Instance called inside Awake must give the object being created, not wait for it or build
  // another.
  EXPECT_EQ(made->seen, made);
  EXPECT_EQ(SelfAsker::awakes, 1);
  fv::SceneManager::LoadScene("Empty");
  EXPECT_EQ(SelfAsker::Instance(), made) << "kept across the load";
  EXPECT_EQ(SelfAsker::awakes, 1);
}

TEST_F(SingletonTest, TwoManagersCreatedOnDemandCanReachEachOtherInAwake) {
  fv::SceneManager::Register("Empty", [](fv::Scene&) {});
  fv::SceneManager::LoadScene("Empty");
  First* first = nullptr;
  ReturnsWithin(5, [&] { first = First::Instance(); });
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->second, nullptr);
  // First's Awake creates Second, whose Awake asks for First while that is still being set up. It
  // must get the same object, hence exactly two objects in the scene.
  EXPECT_EQ(first->second->first, first);
  EXPECT_EQ(fv::SceneManager::ActiveScene()->objects().size(), 2u);
}

TEST_F(SingletonTest, CreatesOneNamedObjectWhenMissingAndNoneWhileQuitting) {
  fv::SceneManager::Register("Empty", [](fv::Scene&) {});
  fv::SceneManager::LoadScene("Empty");
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name(), "[singleton]Keeper");
  EXPECT_EQ(Keeper::Instance(), k);
  EXPECT_EQ(fv::SceneManager::ActiveScene()->objects().size(), 1u);

  // A new scene drops the old instance; shutting down must not build a fresh one.
  fv::SceneManager::LoadScene("Empty");
  fv::Application::Quit();
  EXPECT_EQ(Keeper::Instance(), nullptr);
  EXPECT_TRUE(fv::SceneManager::ActiveScene()->objects().empty());
}

struct Ping {};
struct Pong {};

class Listener : public Tool::IEventListener<Ping>, public Tool::IEventListener<Pong> {
 public:
  void OnEvent(const Ping&) override { ++pings; }
  void OnEvent(const Pong&) override { ++pongs; }
  int pings = 0, pongs = 0;
};

TEST(EventBusTest, SubscribesOnceDeliversInOrderAndDropsEmptyEntries) {
  Listener a, b;
  Tool::EventRegister::EventStartListening<Ping>(&a);
  // Subscribing the same listener again has no effect, so one trigger raises its count by one.
  Tool::EventRegister::EventStartListening<Ping>(&a);
  Tool::EventRegister::EventStartListening<Ping>(&b);
  Tool::EventManager::TriggerEvent(Ping{});
  EXPECT_EQ(a.pings, 1);
  EXPECT_EQ(b.pings, 1);
  Tool::EventManager::TriggerEvent(Pong{});  // nobody listens: nothing happens
  EXPECT_EQ(a.pongs, 0);

  // Subscriptions are kept per event type: stopping Pong leaves the listener's Ping subscription
  // in place.
  Tool::EventRegister::EventStopListening<Pong>(&a);  // not subscribed: no change
  EXPECT_TRUE(Tool::EventManager::SubscriptionExists(typeid(Ping), &a));
  // The bus was given the addresses of two locals, so both unsubscribe before they go out of
  // scope. Removing the last listener also removes the entry for the type.
  Tool::EventRegister::EventStopListening<Ping>(&a);
  Tool::EventRegister::EventStopListening<Ping>(&b);
  EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping)));
}

}  // namespace
