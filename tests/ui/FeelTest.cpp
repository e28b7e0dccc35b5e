// The answers to the player's actions: each movement ends by itself, puts its object back as it
// was and leaves nothing running, so an untouched screen is still again; the sparks stay out
// under the battery saver.

#include <gtest/gtest.h>

#include <string>

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "economy/UIBuildingPanel.h"
#include "economy/UINPCDetail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Redraw.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/Task.h"
#include "rewards/UITaskPanel.h"
#include "support/GameFixture.h"
#include "support/MainSceneFixture.h"
#include "ui/Feel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"
#include "ui/UiKit.h"

using namespace flint;

namespace {

class FeelTest : public flint::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Load([&](fv::Scene& s) {
      fv::GameObject* canvasGo = s.CreateObject<fv::RectTransform>("Canvas");
      canvasGo->AddComponent<fv::Canvas>();
      canvas = static_cast<fv::RectTransform*>(canvasGo->transform());
      layer = kit::Stretch(canvas, "Layer");
      price = kit::Image(canvas, "Price", "", kit::kCenter, {-200, 100}, {200, 80});
      plate = kit::Image(canvas, "Plate", "", kit::kCenter, {200, 100}, {300, 84});
      picture = kit::Image(canvas, "Picture", "", kit::kCenter, {0, -200}, {260, 260});
      level = kit::Label(canvas, "Level", "Level 3", 40, kit::colors::kInk,
                         fv::TextAnchor::MiddleCenter, kit::kCenter, {0, -400}, {300, 60});
    });
    // The first frames lay the canvas out.
    Run(0.5);
  }
  void TearDown() override {
    fv::RenderSystem::SetBatterySaver(false);
    GameFixture::TearDown();
  }
  // Frames drawn (changed) over `seconds` of nothing happening.
  static int ChangedFrames(double seconds) {
    int changed = 0;
    const long frames = static_cast<long>(seconds * 60);
    for (long i = 0; i < frames; ++i) {
      fv::Redraw::Clear();
      Frame();
      changed += fv::Redraw::pending() ? 1 : 0;
    }
    return changed;
  }

  fv::RectTransform* canvas = nullptr;
  fv::RectTransform* layer = nullptr;
  fv::Image* price = nullptr;
  fv::Image* plate = nullptr;
  fv::Image* picture = nullptr;
  fv::Text* level = nullptr;
};

TEST_F(FeelTest, EveryMovementEndsWhereItBeganAndLeavesTheScreenStill) {
  // What the still screen draws by itself (nothing, when it runs alone).
  const int still = ChangedFrames(1.0);
  const fv::Vector3 pricePos = price->transform()->localPosition();
  const fv::Vector3 plateScale = plate->transform()->localScale();
  const fv::Vector3 pictureScale = picture->transform()->localScale();
  level->SetText("Level 4");

  feel::Shake(price->transform());
  feel::Bounce(plate->transform());
  feel::Pop(layer, {0, 0}, feel::Gain(1500), kit::colors::kCream);
  feel::LevelUp(layer, picture->transform(), {{level, "Level 3"}});
  // A second shake on top of the first starts from the same rest, not from mid-swing.
  EXPECT_GT(ChangedFrames(0.1), 0) << "while they move, frames are drawn";
  EXPECT_NE(price->transform()->localPosition(), pricePos) << "it moves";
  feel::Shake(price->transform());
  EXPECT_EQ(level->text(), "Level 4") << "the text reads the new number all along";
  const fv::GameObject* was = canvas->Find("LevelWas")->gameObject();
  EXPECT_TRUE(was->activeSelf()) << "while the old one turns away beside it";
  EXPECT_EQ(was->GetComponent<fv::Text>()->text(), "Level 3");
  Run(0.2);
  EXPECT_FALSE(was->activeSelf());
  FeelLayer* fx = layer->gameObject()->GetComponent<FeelLayer>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Live(), 1 + feel::kBurstSparks) << "the pop and the sparks are in flight";
  EXPECT_EQ(fx->transform()->Find("Pop")->gameObject()->GetComponent<fv::Text>()->text(), "+1.5K");

  Run(1.0);
  EXPECT_EQ(price->transform()->localPosition(), pricePos);
  EXPECT_EQ(plate->transform()->localScale(), plateScale);
  EXPECT_EQ(picture->transform()->localScale(), pictureScale);
  EXPECT_EQ(level->transform()->localScale(), fv::Vector3(1, 1, 1));
  EXPECT_EQ(level->text(), "Level 4");
  EXPECT_EQ(fx->Live(), 0);
  EXPECT_EQ(fv::TweenService::ActiveCount(), 0) << "nothing keeps running";
  EXPECT_LE(ChangedFrames(1.0), still) << "and the screen is still again";
}

TEST_F(FeelTest, TheBatterySaverKeepsTheSparksOutButNotTheNumbers) {
  fv::RenderSystem::SetBatterySaver(true);
  feel::Burst(layer, {0, 0});
  feel::Pop(layer, {0, 0}, "+7", kit::colors::kCream);
  FeelLayer* fx = layer->gameObject()->GetComponent<FeelLayer>();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Live(), 1) << "only the number";
  Run(1.0);
  EXPECT_EQ(fx->Live(), 0);
}

// A panel closed in the middle of a movement (its objects deactivated) puts them back at rest
// at once: the next opening finds them as laid out.
TEST_F(FeelTest, AMovementCutShortLeavesItsObjectAtRest) {
  const fv::Vector3 pos = price->transform()->localPosition();
  feel::Shake(price->transform());
  Run(0.1);
  price->gameObject()->SetActive(false);
  EXPECT_EQ(price->transform()->localPosition(), pos);
  price->gameObject()->SetActive(true);
  Run(0.5);
  EXPECT_EQ(price->transform()->localPosition(), pos);
  EXPECT_EQ(fv::TweenService::ActiveCount(), 0);
}

}  // namespace

namespace {

// The whole village: an upgrade with its celebration, a harvest's rising amount and the
// counter's swell. Once they are over nothing of theirs keeps running: the village is left with
// the tweens it had before them.
class FeelInTheVillageTest : public flint::testing::MainSceneFixture {};

TEST_F(FeelInTheVillageTest, TheTouchesEndAndLeaveTheVillageAsTheyFoundIt) {
  fv::Store::SetInt("Meat", 5000);
  fv::Store::SetInt("Wood", 5000);
  fv::Store::SetInt("Stone", 5000);
  fv::RenderSystem::Install();
  ASSERT_NO_FATAL_FAILURE(StartMain());
  Run(3);
  const int tweensBefore = fv::TweenService::ActiveCount();

  UIMrg* mrg = UIMrg::Instance();
  GameManager* gm = GameManager::Instance();
  Building* house = nullptr;
  for (Building* b : gm->buildingList)
    if (b->gameObject()->name() == "FarmHouse") house = b;
  ASSERT_NE(house, nullptr);
  mrg->BuildingPanel()->Active(house);
  Run(0.6);
  mrg->BuildingPanel()->Upgrade();
  gm->ShowGain(house->transform(), 120);
  gm->MeatCount(120);
  Run(0.2);
  int live = 0;
  for (FeelLayer* fx : fv::SceneManager::FindObjectsOfType<FeelLayer>()) live += fx->Live();
  EXPECT_GT(live, 2) << "sparks and the rising amount are in flight";
  mrg->BuildingPanel()->UnActive();
  Run(2.0);

  for (FeelLayer* fx : fv::SceneManager::FindObjectsOfType<FeelLayer>())
    EXPECT_EQ(fx->Live(), 0) << "a pop or a spark is left in " << fx->gameObject()->name();
  for (FeelRest* rest : fv::SceneManager::FindObjectsOfType<FeelRest>())
    EXPECT_FALSE(rest->moving) << rest->gameObject()->name() << " is still moving";
  EXPECT_EQ(fv::TweenService::ActiveCount(), tweensBefore);
  fv::RenderSystem::Uninstall();
}

}  // namespace

namespace {

// A press on a button that is off says why: a task not done yet, an upgrade the purse cannot
// pay (its price shakes), an advertisement not loaded yet.
TEST_F(FeelInTheVillageTest, AButtonThatIsOffSaysWhyWhenPressed) {
  fv::Store::SetInt("Wood", 0);
  fv::EventSystem::Install();
  ASSERT_NO_FATAL_FAILURE(StartMain());
  UIMrg* mrg = UIMrg::Instance();
  auto press = [](fv::Component* on) {
    const fv::Vector2 at = fv::ScreenCenter(static_cast<fv::RectTransform*>(on->transform()));
    fv::Input::QueueMove(at);
    fv::Input::QueuePress(at);
    Frame();
    fv::Input::QueueRelease(at);
    Frame();
  };
  auto reason = [mrg] {
    fv::GameObject* tip = mrg->TipsPanel()->reasonTip;
    return tip->activeSelf() ? tip->GetComponentInChildren<fv::LocalizedText>()->translationName()
                             : std::string();
  };

  mrg->TaskPanel()->Active();
  Run(0.6);
  Task* crops = nullptr;
  for (Task* t : mrg->TaskPanel()->taskList)
    if (t->gameObject()->name() == "CropsTask") crops = t;
  ASSERT_NE(crops, nullptr);
  ASSERT_FALSE(crops->rewardBtn->interactable());
  press(crops->rewardBtn);
  EXPECT_EQ(reason(), "TaskNotDone");
  mrg->TaskPanel()->UnActive();
  Run(1.0);

  NPC* woodcutter = nullptr;
  for (NPC* npc : GameManager::Instance()->npcList)
    if (npc->gameObject()->name() == "Woodcutter") woodcutter = npc;
  ASSERT_NE(woodcutter, nullptr);
  mrg->NPCDetail()->Active(woodcutter);
  Run(0.6);
  ASSERT_FALSE(mrg->NPCDetail()->upgradeBtn->interactable());
  press(mrg->NPCDetail()->upgradeBtn);
  EXPECT_TRUE(mrg->TipsPanel()->tipDictionary.at(TipType::UpgradeTip)->activeSelf());
  auto* shaking = mrg->NPCDetail()->priceRow->GetComponent<FeelRest>();
  ASSERT_NE(shaking, nullptr);
  EXPECT_TRUE(shaking->moving) << "the price shakes";
  Run(1.0);
  EXPECT_FALSE(shaking->moving);
  fv::EventSystem::Uninstall();
}

}  // namespace
