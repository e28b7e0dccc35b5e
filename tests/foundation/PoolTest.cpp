/*
 * Exercises the object pool and the manager that finds a pool by its template. A request looks at
 * the front of the queue: an inactive object there is reused and goes to the back, while an active
 * one makes the pool grow. Callers return an object simply by deactivating it.
 */
#include <gtest/gtest.h>

#include "foundation/Pool.h"
#include "foundation/PoolManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fv::Engine::Reset();
    fv::SceneManager::Register("T", [](fv::Scene& s) { s.CreateObject("Container"); });
    fv::SceneManager::LoadScene("T");
    pool = Pool(&icon, 3);
    pool.Initialize(fv::SceneManager::Find("Container")->transform());
  }
  void TearDown() override { fv::Engine::Reset(); }

  // The pool is given this template's address, so it is declared first and therefore destroyed
  // after the pool.
  fv::Template icon{
      "WheatIcon", [](fv::Scene& s, fv::Transform* parent) { return s.CreateObject("x", parent); }};
  Pool pool;
};

TEST_F(PoolTest, HandsOutPremadeObjectsThenGrowsWhenTheFrontIsInUse) {
  std::vector<fv::GameObject*> out;
  for (int i = 0; i < 3; ++i) out.push_back(pool.PreparedObject());
  EXPECT_EQ(pool.RunTimeSize(), 3);
  // The creator names its object "x"; the pool renames it after the template.
  for (auto* o : out) EXPECT_EQ(o->name(), "WheatIcon");
  fv::GameObject* fourth = pool.PreparedObject();
  EXPECT_EQ(pool.RunTimeSize(), 4);
  EXPECT_TRUE(std::find(out.begin(), out.end(), fourth) == out.end());
}

TEST_F(PoolTest, ReturnedObjectsRotateWithoutGrowthButABusyFrontForcesNewOnes) {
  for (int round = 0; round < 5; ++round) {
    fv::GameObject* o = pool.PreparedObject();
    o->SetActive(false);
  }
  EXPECT_EQ(pool.RunTimeSize(), 3);

  fv::GameObject* longLived = pool.PreparedObject();  // goes to the back, then comes round
  pool.PreparedObject()->SetActive(false);
  pool.PreparedObject()->SetActive(false);
  // Two free objects now wait behind the active `longLived`. It stays at the front when it is
  // found busy, so both of the next requests create an object and the size goes from 3 to 5.
  ASSERT_EQ(pool.queue.front().get(), longLived);
  pool.PreparedObject();
  pool.PreparedObject();
  EXPECT_EQ(pool.RunTimeSize(), 5) << "only the front is examined";
  fv::GameObject* placed = pool.PreparedObject(fv::Vector3{1, 2, 0}, 30, fv::Vector3{2, 2, 1});
  EXPECT_EQ(placed->transform()->position(), (fv::Vector3{1, 2, 0}));
  EXPECT_FLOAT_EQ(placed->transform()->rotation(), 30);
}

}  // namespace

namespace {

class PoolManagerTest : public flint::testing::GameFixture {};

TEST_F(PoolManagerTest, TheFirstPoolOfATemplateIsRegisteredAndAnUnknownTemplateIsAnAuthoringError) {
  fv::Template fish(
      "Fish", [](fv::Scene& s, fv::Transform* parent) { return s.CreateObject("f", parent); });
  fv::Template stray(
      "Stray", [](fv::Scene& s, fv::Transform* parent) { return s.CreateObject("s", parent); });
  flint::PoolManager* pools = nullptr;
  Load([&](fv::Scene& s) {
    pools = s.CreateObject("Pools")->AddComponent<flint::PoolManager>();
    // The pools are added while the scene is being built, so they are in place when the manager
    // sets itself up.
    pools->ItemPools.emplace_back(&fish, 2);
    pools->ItemPools.emplace_back(&fish, 5);
  });
  // Compares addresses, because two pools share this template and only the first may answer for
  // it.
  EXPECT_EQ(flint::PoolManager::Find(&fish), &pools->ItemPools[0]);
  EXPECT_NE(fv::SceneManager::Find("Pools/Pool: Fish"), nullptr);
  fv::GameObject* f = flint::PoolManager::GetPreparedObject(&fish, fv::Vector3{3, 1, 0});
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->name(), "Fish");
  EXPECT_TRUE(f->activeSelf());
  // An unregistered template gives null and a logged error; no pool is made for it on the fly.
  EXPECT_EQ(flint::PoolManager::GetPreparedObjectHide(&stray), nullptr);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Error, "no pool for template Stray"));
}

}  // namespace
