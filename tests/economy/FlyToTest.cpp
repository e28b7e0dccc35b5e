/*
 * Checks the icons that fly from a harvested plot or a claim button to a target on the interface:
 * when they land, what sounds, how often the callback runs and where they start. `Build` sets up
 * the economy core with a pool of three icons; a test then calls `HarvestItemAni`, runs the clock
 * to just before and just after a landing, and counts the sounds played.
 */
#include <gtest/gtest.h>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/BackManager.h"
#include "foundation/PoolManager.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class FlyToTest : public flint::testing::GameFixture {
 protected:
  void Build() {
    Load([&](fv::Scene& s) {
      const EconomyCore core = BuildEconomyCore(s, 3);
      gm = core.gm;
      icon = core.icon;
      start = s.CreateObject("Plot")->transform();
    });
    Frame();
  }
  GameManager* gm = nullptr;
  const fv::Template* icon = nullptr;
  fv::Transform* start = nullptr;
};

TEST_F(FlyToTest, IconsArriveOneAfterAnotherWithASoundEachAndTheCallbackOnce) {
  Build();
  int called = 0;
  // With no icons nothing arrives, so neither the sound nor the callback comes.
  gm->HarvestItemAni(start, TargetPos::Bag, icon, 0, [&] { ++called; });
  Run(2);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 0);

  gm->HarvestItemAni(start, TargetPos::Bag, icon, 5, [&] { ++called; });
  // Burst 0.2 s, then each icon waits 0.25 + 0.05 i s and flies 0.5 s: the first lands at 0.95 s,
  // the fifth 0.2 s later.
  Run(0.93);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 0);
  Run(0.04);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 1);
  EXPECT_EQ(called, 1);
  // Now at 1.14 s: four icons have landed, at 0.95, 1.00, 1.05 and 1.10 s, and the fifth is due at
  // 1.15 s.
  Run(0.17);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 4);
  Run(0.04);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 5);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(PoolManager::Find(icon)->RunTimeSize(), 5)
      << "three pooled icons plus two made on demand";
}

TEST_F(FlyToTest, WithSoundOffTheArrivalsAreSilent) {
  fv::Store::SetInt("Sound", 0);
  Build();
  gm->HarvestItemAni(start, TargetPos::Bag, icon, 2);
  Run(2);
  EXPECT_EQ(fv::Audio::CountPlayed("Bag"), 0);
}

TEST_F(FlyToTest, IconsFromAnInterfaceElementStartWhereItIsDrawn) {
  fv::RectTransform* row = nullptr;
  Load([&](fv::Scene& s) {
    // One pooled icon, so the back of the queue read below is the icon in flight.
    const EconomyCore core = BuildEconomyCore(s, 1);
    gm = core.gm;
    icon = core.icon;
    // A claim button inside a panel layer that narrow screens scale down.
    fv::GameObject* layer = s.CreateObject<fv::RectTransform>("Panels", gm->canvasRect);
    // The scale makes the place where the button is drawn differ from its anchored numbers, so a
    // start taken from those would miss.
    layer->transform()->SetLocalScale({0.8f, 0.8f, 1});
    row = static_cast<fv::RectTransform*>(
        s.CreateObject<fv::RectTransform>("ClaimButton", layer->transform())->transform());
    row->SetAnchoredPosition({100, 200});
  });
  Frame();
  const fv::Vector3 drawnAt = row->position();
  // No time is run after this call, so the icon is still at its starting point when it is
  // measured.
  gm->HarvestItemAni(row, TargetPos::Bag, icon, 1);
  fv::GameObject* flying = PoolManager::Find(icon)->queue.back().get();
  ASSERT_TRUE(flying->activeSelf());
  EXPECT_NEAR(flying->transform()->position().x, drawnAt.x, 0.5f);
  EXPECT_NEAR(flying->transform()->position().y, drawnAt.y, 0.5f);
}

}  // namespace
