// The pot's recipe window: a run cooks one portion a second while the stock lasts, and nothing
// that interrupts it cooks, pays or leaves a count below zero.

#include <gtest/gtest.h>

#include <functional>

#include "cooking/CookingFixture.h"
#include "cooking/Formula.h"
#include "cooking/FormulaPoint.h"
#include "cooking/UICookingPanel.h"
#include "economy/EconomyData.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace flint::testing {
namespace {

class FormulaTest : public CookingFixture {
 protected:
  void SetUp() override {
    CookingFixture::SetUp();
    pot = mrg->CookingPanel();
    ASSERT_NE(pot, nullptr);
    formula = pot->formula;
    ASSERT_NE(formula, nullptr);
  }
  // The pot open on `recipe`, both windows standing.
  void Open(const std::string& recipe) {
    // Both windows get 0.6 s to finish opening. `isOpen` is read after the second wait, so a
    // recipe window still on its way would fail here.
    pot->Active();
    Run(0.6);
    pot->OpenFormula(recipe);
    Run(0.6);
    ASSERT_TRUE(formula->isOpen);
  }
  bool Running() const { return formula->stopMergeBtn->gameObject()->activeSelf(); }
  // Null when the pot lists no such recipe. The tests use the result unchecked, so `food` has to
  // be on the list.
  FormulaPoint* PointOf(const std::string& food) const {
    for (FormulaPoint* p : pot->pointList)
      if (p->formulaData->name == food) return p;
    return nullptr;
  }
  UICookingPanel* pot = nullptr;
  Formula* formula = nullptr;
};

// Roast fish is 2 fish + 1 wheat: 5 and 10 pay two portions and leave 1 fish, short of a third.
TEST_F(FormulaTest, ARunCooksWhileTheStockLastsThenStopsByItself) {
  Stock("Fish", 5);
  Stock("Wheat", 10);
  Stock("RoastFish", 0);
  Open("RoastFish");
  formula->MergeStart();
  EXPECT_TRUE(Running());
  // The extra 0.05 s puts this check just past the first portion at 1 s; the next one, at 2.05 s,
  // falls just past the second.
  Run(1.05);
  EXPECT_EQ(Count("RoastFish"), 1) << "one portion a second";
  Run(1.0);
  EXPECT_EQ(Count("Fish"), 1);
  EXPECT_EQ(Count("Wheat"), 8);
  EXPECT_EQ(Count("RoastFish"), 2);
  EXPECT_EQ(fv::Store::GetInt("RoastFish"), 2) << "stored at once";
  EXPECT_EQ(fv::Store::GetInt("FoodTask12/22/2026"), 2) << "one step of the food task a portion";
  EXPECT_FALSE(Running()) << "the start button is back";
  EXPECT_FALSE(formula->IsRunning());
  EXPECT_FLOAT_EQ(formula->slider->value(), 0.0f);
  // Three more seconds would be time for three portions, so an unchanged count shows that the run
  // has ended.
  Run(3);
  EXPECT_EQ(Count("RoastFish"), 2);

  EXPECT_TRUE(PointOf("RoastFish")->point->activeSelf()) << "marked when the pot opened";
  // One fish is left of the 2 needed, so a refreshed marker goes out. Cooking alone had left it
  // lit.
  formula->UnActive();
  EXPECT_FALSE(PointOf("RoastFish")->point->activeSelf())
      << "closing after cooking refreshes the markers";
}

TEST_F(FormulaTest, AStopOrAnyInterruptionHalfWayCooksAndCostsNothing) {
  struct Case {
    const char* what;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"the stop button", [this] { formula->MergeStop(); }},
      {"another recipe opened", [this] { pot->OpenFormula("WheatCake"); }},
      {"the recipe window closed", [this] { formula->UnActive(); }},
      {"the pot closed", [this] { pot->UnActive(); }},
      // The stock fell under one portion while the bar filled (the warehouse fed a worker, say).
      {"the stock spent elsewhere", [] { Stock("Fish", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one scene, so the stocks and both dishes are set afresh on each pass.
    Stock("Fish", 5);
    Stock("Wheat", 10);
    Stock("Corn", 5);
    Stock("RoastFish", 0);
    Stock("WheatCake", 0);
    Open("RoastFish");
    formula->MergeStart();
    Run(0.5);
    c.interrupt();
    // Read after the interruption because the last case lowers the fish itself: 1 there, 5 in the
    // others. The 2.5 s that follow would be enough for two portions if the run went on.
    const int fish = Count("Fish");
    Run(2.5);
    EXPECT_EQ(Count("Fish"), fish);
    EXPECT_EQ(Count("Wheat"), 10);
    EXPECT_EQ(Count("RoastFish"), 0);
    EXPECT_EQ(Count("WheatCake"), 0) << "a pending portion never lands on the next recipe";
    EXPECT_FALSE(formula->IsRunning());
    EXPECT_FLOAT_EQ(formula->slider->value(), 0.0f);
    pot->UnActive();
    Run(0.6);
  }
}

TEST_F(FormulaTest, StartingAShortRecipeTipsAndATapWhileRunningDoesNotCookTwice) {
  Stock("Fish", 1);
  Stock("Wheat", 10);
  Open("RoastFish");
  formula->MergeStart();
  EXPECT_TRUE(TipShown(TipType::ItemsTip));
  EXPECT_FALSE(Running());
  Run(1.5);
  EXPECT_EQ(Count("Fish"), 1);

  // Twenty fish and 10 wheat pay ten portions, so the stock cannot be what holds the count at one.
  Stock("Fish", 20);
  formula->MergeStart();
  Run(0.5);
  // At the check the first tap is 1.1 s old and this one 0.6 s. Had this tap restarted the bar, no
  // dish would be done yet.
  formula->MergeStart();
  Run(0.6);
  EXPECT_EQ(Count("RoastFish"), 1) << "one portion a second, however often start is tapped";
}

TEST_F(FormulaTest, IngredientCountsAreRedWhenShortAndWhiteFromTheQuantityUp) {
  const std::pair<int, fv::Color> cases[] = {
      {1, Formula::kShortColor}, {2, Formula::kEnoughColor}, {3, Formula::kEnoughColor}};
  for (const auto& [fish, colour] : cases) {
    Stock("Fish", fish);
    Stock("Wheat", 0);
    // `Init` is called directly, with no window opened. Wheat at 0 keeps the second count red
    // while the first changes, so each count is judged by its own stock.
    formula->Init(ItemManager::Instance()->FindFormula("RoastFish"));
    EXPECT_EQ(formula->itemACountText->color(), colour) << fish << " fish of 2";
    EXPECT_EQ(formula->itemACountText->text(), std::to_string(fish));
    EXPECT_EQ(formula->itemANeedCountText->text(), "/ 2");
    EXPECT_EQ(formula->itemBCountText->color(), Formula::kShortColor);
  }
}

TEST_F(FormulaTest, ClosingWithoutCookingLeavesTheMarkersAsTheyWere) {
  Stock("Fish", 5);
  Stock("Wheat", 10);
  Open("RoastFish");
  // With the fish gone a refresh would put the marker out, so its staying lit shows that closing
  // without a cooked portion skips the refresh.
  Stock("Fish", 0);
  formula->UnActive();
  EXPECT_TRUE(PointOf("RoastFish")->point->activeSelf());
}

TEST_F(FormulaTest, ARecipeNameNotInTheCatalogueOpensNothing) {
  pot->Active();
  Run(0.6);
  pot->OpenFormula("Soup of Stones");
  Run(0.6);
  EXPECT_FALSE(formula->gameObject()->activeSelf());
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "Soup of Stones"));
}

}  // namespace
}  // namespace flint::testing
