#include <gtest/gtest.h>

#include "foundation/EventManager.h"
#include "foundation/ModuleLinks.h"
#include "foundation/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

using namespace flint;

namespace {

class Keeper : public Singleton<Keeper> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleLinks::Reset();
    fv::SceneManager::Reset();
    fv::Time::Reset();
    fv::Application::ResetState();
  }
  void TearDown() override {
    fv::Application::ResetState();
    fv::SceneManager::Reset();
  }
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
  fv::Engine::Step(1.0 / 60);
  EXPECT_EQ(fv::SceneManager::Find("Second"), nullptr);
  EXPECT_EQ(Keeper::Instance(), k);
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
  Tool::EventRegister::EventStartListening<Ping>(&a);
  Tool::EventRegister::EventStartListening<Ping>(&b);
  Tool::EventManager::TriggerEvent(Ping{});
  EXPECT_EQ(a.pings, 1);
  EXPECT_EQ(b.pings, 1);
  Tool::EventManager::TriggerEvent(Pong{});  // nobody listens: nothing happens
  EXPECT_EQ(a.pongs, 0);

  Tool::EventRegister::EventStopListening<Pong>(&a);  // not subscribed: no change
  EXPECT_TRUE(Tool::EventManager::SubscriptionExists(typeid(Ping), &a));
  Tool::EventRegister::EventStopListening<Ping>(&a);
  Tool::EventRegister::EventStopListening<Ping>(&b);
  EXPECT_FALSE(Tool::EventManager::HasEntry(typeid(Ping)));
}

}  // namespace
