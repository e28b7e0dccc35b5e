// The entry shared by every list, and the views made of entries: the warehouse's boxes, the food
// choice that feeds the worker of the worker panel, and the statistics book.

#include <gtest/gtest.h>

#include "cooking/CookingFixture.h"
#include "cooking/Formula.h"
#include "cooking/Item.h"
#include "cooking/ItemCell.h"
#include "cooking/ItemClass.h"
#include "cooking/UICookingPanel.h"
#include "cooking/UISelectFoodPanel.h"
#include "cooking/UIStatisticsPanel.h"
#include "cooking/UIWarehousePanel.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "foundation/Modules.h"
#include "husbandry/UISelectAnimalPanel.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/QuietAds.h"

namespace flint::testing {
namespace {

// Adds a worker ready to be fed and a lookup of list entries to the main scene, which the base
// fixture's SetUp has already started.
class InventoryTest : public CookingFixture {
 protected:
  // The seed seeker in the worker panel, at `now` of `max` vitality, with the food choice open.
  NPC* FeedSeeker(int now, int max) {
    // The worker is found by its object's name, which is also the key its vitality is stored
    // under. Both values are set before the panels open, and each panel gets 0.6 s to finish
    // opening before the next step relies on it.
    NPC* seeker = nullptr;
    for (NPC* npc : GameManager::Instance()->npcList)
      if (npc->gameObject()->name() == "SeekerVitality") seeker = npc;
    EXPECT_NE(seeker, nullptr);
    seeker->maxVitality = max;
    seeker->nowVitality = now;
    mrg->NPCDetail()->Active(seeker);
    Run(0.6);
    mrg->NPCDetail()->OpenSelectFood();
    Run(0.6);
    EXPECT_TRUE(mrg->SelectFoodPanel()->isOpen);
    return seeker;
  }
  // Gives null when the list holds no entry of that name, so a test can search several lists in
  // turn.
  static Item* Entry(const std::vector<Item*>& list, const std::string& name) {
    for (Item* e : list)
      if (e->itemData->name() == name) return e;
    return nullptr;
  }
};

TEST_F(InventoryTest, ABoxSizesToItsShownEntriesAndHidesWhenEmptyOrOverfull) {
  // One box given the thirteen entries of the resources and the harvest, the first `shown` of
  // them in stock.
  UIWarehousePanel* warehouse = mrg->WarehousePanel();
  ItemClass* box = warehouse->itemClassList.front();
  std::vector<Item*> entries = warehouse->itemClassList[0]->itemList;
  for (Item* e : warehouse->itemClassList[2]->itemList) entries.push_back(e);
  ASSERT_EQ(entries.size(), 13u);
  // The first box takes over the joined list. The entries were gathered in a separate vector
  // first, so replacing the box's own list does not disturb them.
  box->itemList = entries;
  // Four entries fit in a row, and the height follows the number of rows: 1 to 4 entries give 350,
  // 5 to 8 give 600 and 9 to 12 give 800. A height of 0 stands for a hidden box, expected with no
  // entry and with 13, which would need a fourth row.
  const std::pair<int, float> cases[] = {{0, 0},   {1, 350}, {4, 350},  {5, 600},
                                         {8, 600}, {9, 800}, {12, 800}, {13, 0}};
  for (const auto& [shown, height] : cases) {
    for (size_t i = 0; i < entries.size(); ++i)
      Stock(entries[i]->itemData->name(), static_cast<int>(i) < shown ? 3 : 0);
    box->InitItemList();
    EXPECT_EQ(box->activeCount, shown);
    EXPECT_EQ(box->gameObject()->activeSelf(), height > 0) << shown << " shown";
    if (height > 0) {
      EXPECT_EQ(box->rectTransform->sizeDelta(), fv::Vector2(900, height)) << shown << " shown";
    }
    // A short last row is centred on its own entries, leaving no empty end.
    if (shown == 1 || shown == 5) {
      float sum = 0;
      // The start rounds down to the first entry of the last row: for 5 shown, (5 - 1) / 4 * 4 =
      // 4, so index 4 alone is summed. Positions spread evenly about the centre add up to 0.
      for (int i = (shown - 1) / 4 * 4; i < shown; ++i)
        sum += static_cast<fv::RectTransform*>(entries[static_cast<size_t>(i)]->transform())
                   ->anchoredPosition()
                   .x;
      EXPECT_NEAR(sum, 0, 0.01) << shown << " shown";
    }
  }
}

// Every picture fills its slot as the crops' do: an animal drawn at the crops' size would show
// at under half of it, shrunk by the scale its kind is given, and a quarter of its slot.
TEST_F(InventoryTest, EveryItemsPictureFillsItsSlotAsTheCropsDo) {
  UIWarehousePanel* warehouse = mrg->WarehousePanel();
  std::vector<Item*> entries;
  for (ItemClass* box : warehouse->itemClassList)
    for (Item* e : box->itemList) entries.push_back(e);
  for (Item* e : mrg->SelectAnimalPanel()->animalList) entries.push_back(e);
  // Each item gets a stock of one, so the pictures are measured as entries that are in stock.
  for (Item* e : entries) Stock(e->itemData->name(), 1);
  // Works out the share of the slot a picture takes: its longer side times its scale, divided by
  // the slot's size. The scale has to be included, because two pictures of equal size but
  // different scale do not look the same.
  auto shown = [](Item* e) {
    e->UpdateInfo();
    const auto* r = static_cast<fv::RectTransform*>(e->icon->transform());
    return std::max(r->sizeDelta().x, r->sizeDelta().y) * r->localScale().x / kit::kItemCellSize;
  };
  const float crop = shown(Entry(entries, "Wheat"));
  EXPECT_GT(crop, 0.55f);
  int animals = 0;
  for (Item* e : entries) {
    const float share = shown(e);
    EXPECT_GT(share, 0.5f) << e->itemData->name() << " shows at " << share << " of its slot";
    EXPECT_LT(share, 0.9f) << e->itemData->name() << " runs out of its slot";
    if (e->itemData->type == ItemType::Animal) {
      ++animals;
      // Wheat is the yardstick, and an animal may differ from it by a tenth. With wheat at 0.60
      // that allows 0.54 to 0.66.
      EXPECT_NEAR(share, crop, 0.1f * crop) << e->itemData->name() << " beside a crop";
    }
  }
  // Guards the loop above, whose comparison with the crops would pass unnoticed if the lists held
  // no animals.
  EXPECT_EQ(animals, 8) << "four in the warehouse and four in the animal choice";
}

// 95 + 20 would be 115, so the gain is cut at 100 while a whole portion is still spent. At full
// vitality the next tap is refused with a tip before anything is taken.
TEST_F(InventoryTest, FoodFeedsTheShownWorkerUpToItsMaximumAndNeverPastIt) {
  Stock("RoastFish", 3);
  NPC* seeker = FeedSeeker(95, 100);
  Item* fish = Entry(mrg->SelectFoodPanel()->foodList, "RoastFish");
  ASSERT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_EQ(fish->addVitality, 20);
  fish->Selected();
  EXPECT_EQ(seeker->nowVitality, 100);
  EXPECT_EQ(Count("RoastFish"), 2) << "one portion, though only 5 of its 20 were needed";
  EXPECT_EQ(fv::Store::GetInt("SeekerVitality"), 100);

  fish->Selected();
  EXPECT_TRUE(TipShown(TipType::StaminaFullTip));
  EXPECT_EQ(Count("RoastFish"), 2) << "nothing is eaten at full vitality";
  mrg->SelectFoodPanel()->ViewAd();
  EXPECT_EQ(Count("RoastFish"), 2);
}

TEST_F(InventoryTest, TheLastPortionHidesItsEntryAndTheNextOpeningOffersThePot) {
  Stock("RoastFish", 1);
  FeedSeeker(10, 100);
  UISelectFoodPanel* food = mrg->SelectFoodPanel();
  Item* fish = Entry(food->foodList, "RoastFish");
  fish->Selected();
  EXPECT_EQ(Count("RoastFish"), 0);
  EXPECT_FALSE(fish->gameObject()->activeSelf()) << "hidden at once";
  food->UnActive();
  Run(0.6);
  // The entry hides as soon as the last portion is eaten, but the notice for an empty list is
  // checked after a new opening, which looks at the stock afresh.
  mrg->NPCDetail()->OpenSelectFood();
  Run(0.6);
  EXPECT_TRUE(food->nothing->activeSelf());
  EXPECT_FALSE(food->adItem->activeSelf());
}

TEST_F(InventoryTest, WithNoWorkerShownFeedingDoesNothing) {
  Stock("RoastFish", 2);
  Item* fish = Entry(mrg->SelectFoodPanel()->foodList, "RoastFish");
  fish->UpdateInfo();
  // Cleared by hand to make the state without a worker. The tap then has to end silently: no
  // portion spent and no tip shown.
  mrg->NPCDetail()->selectedNPC = nullptr;
  fish->Selected();
  EXPECT_EQ(Count("RoastFish"), 2);
  EXPECT_FALSE(TipShown(TipType::ItemsTip));
  EXPECT_FALSE(TipShown(TipType::StaminaFullTip));
}

// The worker stands at 50 of 100, so full vitality cannot be the reason for the refusal. What
// stops the meal is that the food adds nothing.
TEST_F(InventoryTest, AFoodWithoutARecipeShowsWithAWarningAndIsNotEatenForNothing) {
  NPC* seeker = FeedSeeker(50, 100);
  // The warehouse's entry of a food whose recipe went missing from the catalogue.
  ItemManager::Instance()->formulaDictionary.erase("RoastFish");
  Stock("RoastFish", 2);
  Item* fish = Entry(mrg->SelectFoodPanel()->foodList, "RoastFish");
  // Reads the item's data again, which is where the missing recipe is noticed: the entry still
  // shows, adds 0 vitality and logs the warning.
  fish->UpdateInfo();
  EXPECT_TRUE(fish->gameObject()->activeSelf());
  EXPECT_EQ(fish->addVitality, 0);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "RoastFish"));
  fish->Selected();
  EXPECT_EQ(Count("RoastFish"), 2);
  EXPECT_EQ(seeker->nowVitality, 50);
}

TEST_F(InventoryTest, AFoodTappedInTheWarehouseOpensThePotOnItsRecipe) {
  Stock("RoastFish", 1);
  UIWarehousePanel* warehouse = mrg->WarehousePanel();
  warehouse->Active();
  Run(0.6);
  Item* entry = nullptr;
  // Searches every box, as the test does not depend on which of them holds the food.
  for (ItemClass* box : warehouse->itemClassList)
    if (Item* e = Entry(box->itemList, "RoastFish")) entry = e;
  ASSERT_NE(entry, nullptr);
  entry->Selected();
  Run(0.6);
  EXPECT_TRUE(mrg->CookingPanel()->isOpen);
  Formula* formula = mrg->CookingPanel()->formula;
  EXPECT_TRUE(formula->isOpen);
  EXPECT_EQ(formula->formulaData->name, "RoastFish");
  EXPECT_EQ(Count("RoastFish"), 1) << "a list that does not use a food never spends it";

  // Cooked over the warehouse, the dish shows its new count once the pot closes.
  Stock("Fish", 2);
  Stock("Wheat", 1);
  // The fish and wheat stocked above go into one more dish. After 1.1 s it is finished, so the
  // count rises from 1 to 2, and closing the pot is what brings the entry's text up to date.
  formula->MergeStart();
  Run(1.1);
  mrg->CookingPanel()->UnActive();
  EXPECT_EQ(entry->countText->text(), "2");
}

TEST_F(InventoryTest, TheVitalityAdvertisementClosesTheFoodChoiceWithTheWorkerPanel) {
  Stock("RoastFish", 1);
  QuietAds& ads = QuietAds::Start();
  // A maximum of 200 leaves room for the whole reward: 10 + 100 = 110. With a maximum of 100 the
  // limit would hide how much was added.
  NPC* seeker = FeedSeeker(10, 200);
  mrg->SelectFoodPanel()->ViewAd();
  ASSERT_EQ(ads.Asked(), AdType::AddVitality);
  // The ad service pays the purpose through the module that owns it: the worker panel's.
  ASSERT_TRUE(Modules::AdRewarded("AddVitality"));
  EXPECT_EQ(seeker->nowVitality, 110);
  EXPECT_FALSE(mrg->NPCDetail()->gameObject()->activeSelf());
  EXPECT_FALSE(mrg->SelectFoodPanel()->gameObject()->activeSelf());
}

TEST_F(InventoryTest, BeforeTheTutorialEndsNeitherTheWarehouseNorTheBookOpens) {
  // Switched off after the scene has started, so it is the call to Active that has to look at the
  // flag and refuse.
  GameManager::isCompletedGuide = false;
  mrg->WarehousePanel()->Active();
  mrg->StatisticsPanel()->Active();
  Run(0.6);
  EXPECT_FALSE(mrg->WarehousePanel()->gameObject()->activeSelf());
  EXPECT_FALSE(mrg->StatisticsPanel()->gameObject()->activeSelf());
}

TEST_F(InventoryTest, TheBookUncoversAnItemOnceEverHadAndReadsCountsAtEveryOpening) {
  UIStatisticsPanel* book = mrg->StatisticsPanel();
  Item* rice = Entry(book->itemList, "Rice");
  // Whether an item counts as discovered depends on its key being in the store, not on its count.
  // Without the key the entry is covered; a stored 0 leaves it uncovered.
  fv::Store::DeleteKey("Rice");
  book->Active();
  EXPECT_TRUE(rice->unknown->activeSelf());
  // The book is closed and reopened around each change, because it reads the counts when it opens.
  book->UnActive();
  Stock("Rice", 4);
  book->Active();
  EXPECT_FALSE(rice->unknown->activeSelf());
  EXPECT_EQ(rice->countText->text(), "4");
  book->UnActive();
  Stock("Rice", 0);
  book->Active();
  EXPECT_FALSE(rice->unknown->activeSelf()) << "used up, still discovered";
  EXPECT_EQ(rice->countText->text(), "0");
}

}  // namespace
}  // namespace flint::testing
