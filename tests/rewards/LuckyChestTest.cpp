/*
 * Plays the falling chest and the offer panel it opens, inside the full main scene. ShowLuckyChest
 * stands for one tick of the cycle, and every third call drops the chest; OpenLuckyChest hides it
 * and opens the box panel, which pays out through GetReward or a finished advertisement. The tests
 * drive the ticks and the clock themselves and watch the chest's height, the panel's state and the
 * stored resources. Growing and shrinking take kOpenSeconds each, so waits are a little longer
 * than that.
 */
#include <gtest/gtest.h>

#include "economy/ItemManager.h"
#include "foundation/Modules.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/UIBoxPanel.h"
#include "support/MainSceneFixture.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint::testing {
namespace {

class LuckyChestTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    StartMain();
    main = UIMrg::Instance()->MainPanel();
    box = UIMrg::Instance()->BoxPanel();
    ASSERT_NE(main->luckyChest, nullptr);
  }
  bool ChestShown() const { return main->luckyChest->gameObject()->activeInHierarchy(); }
  float ChestY() const { return main->luckyChest->localPosition().y; }
  bool BoxShown() const { return box->gameObject()->activeSelf(); }
  // Adds up the balances of all three resources an offer can pay, so a test compares it with an
  // earlier reading to find what was paid.
  int Paid() const {
    int sum = 0;
    for (const char* r : {"Meat", "Stone", "Wood"}) sum += fv::Store::GetInt(r);
    return sum;
  }

  UIMainPanel* main = nullptr;
  UIBoxPanel* box = nullptr;
};

TEST_F(LuckyChestTest, EveryThirdTickDropsTheChestAcrossTheScreen) {
  std::vector<int> falls;
  for (int tick = 1; tick <= 9; ++tick) {
    const float before = ChestY();
    main->ShowLuckyChest();
    // Height is compared right before and after the call, so only the jump to the starting point
    // counts as a drop, not the movement during frames.
    if (ChestShown() && ChestY() != before) {
      falls.push_back(tick);
      EXPECT_FLOAT_EQ(ChestY(), 960 + UIMainPanel::kChestStartAbove) << "above the top edge";
    }
    // Lets the fall move on. Without it the chest would still be at its starting height on tick 6,
    // and that drop would go unnoticed.
    Frame();
  }
  EXPECT_EQ(falls, (std::vector<int>{3, 6, 9}));
  Run(UIMainPanel::kChestFallSeconds + 0.1);
  EXPECT_FLOAT_EQ(ChestY(), -960 - UIMainPanel::kChestEndBelow) << "it rests below the screen";
  EXPECT_TRUE(ChestShown());

  // Hiding the controls freezes the fall; showing them again shows it where it stopped.
  for (int i = 0; i < 3; ++i) main->ShowLuckyChest();
  Run(5);
  main->HideAllUI();
  const float frozen = ChestY();
  // Time passes while the controls are hidden, so an unchanged height shows that the fall was
  // stopped and not merely out of sight.
  Run(5);
  EXPECT_FLOAT_EQ(ChestY(), frozen);
  main->ShowAllUI();
  EXPECT_TRUE(ChestShown());
}

TEST_F(LuckyChestTest, TappingTheChestOpensOneOfferThatPaysOnce) {
  for (int opening = 0; opening < 12; ++opening) {
    SCOPED_TRACE(opening);
    const int before = Paid();
    // Three ticks make one drop, so each opening leaves the count of ticks in step for the next.
    for (int i = 0; i < 3; ++i) main->ShowLuckyChest();
    Run(2);
    main->OpenLuckyChest();
    EXPECT_FALSE(ChestShown());
    const float stopped = ChestY();
    Run(UIBoxPanel::kOpenSeconds + 0.05);
    EXPECT_FLOAT_EQ(ChestY(), stopped) << "the tap stops the fall";
    ASSERT_TRUE(box->isOpen);
    EXPECT_GE(box->count, UIBoxPanel::kMinCount);
    EXPECT_LT(box->count, UIBoxPanel::kMaxCountExclusive);
    EXPECT_EQ(box->countText->text(), "+ " + std::to_string(box->count));
    const ItemData* shown = ItemManager::Instance()->Find(ToString(box->resourcesType));
    ASSERT_TRUE(box->icon->sprite());
    EXPECT_EQ(box->icon->sprite()->path(), shown->iconPath());

    // Read before collecting, because the kind of resource can differ from one opening to the
    // next.
    const int ofKind = fv::Store::GetInt(ToString(box->resourcesType));
    // Even openings collect three times the count through the advertisement, odd ones the plain
    // count: opening 4 triples, opening 5 does not.
    const bool triple = opening % 2 == 0;
    if (triple) {
      box->ViewAd();
      Modules::AdRewarded("BoxReward");
    } else {
      box->GetReward(false);
    }
    const int paid = (triple ? 3 : 1) * box->count;
    EXPECT_EQ(fv::Store::GetInt(ToString(box->resourcesType)), ofKind + paid);
    // The sum over all three resources grew by the same amount as the offered one, which rules out
    // a payment to another.
    EXPECT_EQ(Paid(), before + paid) << "and nothing of the other two";
    EXPECT_FALSE(box->getBtn->interactable());
    // Late taps and outcomes while it shrinks pay nothing.
    box->GetReward(false);
    Modules::AdRewarded("BoxReward");
    EXPECT_EQ(Paid(), before + paid);
    Run(UIBoxPanel::kOpenSeconds + 0.05);
    EXPECT_FALSE(BoxShown());
  }
}

TEST_F(LuckyChestTest, RequestsDuringTheAnimationsAreNeitherLostNorDoubled) {
  box->Active();
  // The offer is already drawn when Active returns, before the panel has grown.
  const int offer = box->count;
  box->UnActive();
  box->Active();
  Run(0.2);
  EXPECT_TRUE(BoxShown()) << "closing is refused while it grows";
  EXPECT_EQ(box->count, offer) << "and a second opening draws no new offer";
  Run(UIBoxPanel::kOpenSeconds);
  box->GetReward(false);
  // A chest tapped while the panel shrinks opens a fresh offer once it has closed.
  for (int i = 0; i < 3; ++i) main->ShowLuckyChest();
  main->OpenLuckyChest();
  // This wait covers the shrinking; the request made meanwhile must have been kept for the panel
  // to show again. The next wait covers its growth.
  Run(UIBoxPanel::kOpenSeconds + 0.05);
  EXPECT_TRUE(BoxShown());
  Run(UIBoxPanel::kOpenSeconds + 0.05);
  ASSERT_TRUE(box->isOpen);
  EXPECT_TRUE(box->getBtn->interactable());
  // Taken after the first offer was paid, so the difference below is the second offer alone.
  const int before = Paid();
  box->GetReward(false);
  EXPECT_EQ(Paid(), before + box->count);
}

}  // namespace
}  // namespace flint::testing
