/*
 * Feeds event names to a tutorial panel and checks which step is current, where it points and what
 * it hands out. The fixture builds a camera, a canvas and a hidden panel, and Active then starts
 * the first step. NextStep and GuideToPlant move currentStep along stepList, while callbacks set
 * on the panel and its steps record each effect in the fixture's counters. The guide controller's
 * target and centre tell where the running step points.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "ui/GuideController.h"
#include "ui/GuideUI.h"
#include "ui/Step.h"
#include "ui/UIGuidePanel.h"
#include "ui/UiKit.h"

using namespace flint;

namespace {

// A tutorial of authored steps over a canvas with one target button and a marker.
class GuidePanelTest : public flint::testing::GameFixture {
 protected:
  // Makes one step per event name, in order, so an event's index in the list is the value of
  // currentStep while the panel waits for it.
  void Build(const std::vector<std::string>& events) {
    Load([&](fv::Scene& s) {
      fv::GameObject* cam = s.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->transform()->SetLocalPosition({0, 0, -10});
      cam->AddComponent<fv::Camera>();
      fv::GameObject* canvasGo = s.CreateObject<fv::RectTransform>("Canvas");
      canvasGo->AddComponent<fv::Canvas>();
      auto* canvas = static_cast<fv::RectTransform*>(canvasGo->transform());
      button = kit::Rect(canvas, "Button", kit::kCenter, {-200, 300}, {200, 120});
      fv::RectTransform* root = kit::Stretch(canvas, "GuidePanel");
      auto* mask = root->gameObject()->AddComponent<fv::Image>();
      panel = root->gameObject()->AddComponent<UIGuidePanel>();
      panel->guideController = root->gameObject()->AddComponent<GuideController>();
      panel->guideController->mask = mask;
      fv::RectTransform* markers = kit::Stretch(root, "Markers");
      marker = kit::Rect(markers, "Marker", kit::kCenter, {0, 0}, {100, 100});
      world = s.CreateObject("WorldThing");
      // The marker takes its place from the world object, which is why the scene has a camera at z
      // -10 looking at the origin.
      marker->gameObject()->AddComponent<GuideUI>()->target = world->transform();
      for (size_t i = 0; i < events.size(); ++i) {
        fv::RectTransform* r = kit::Stretch(root, "Step" + std::to_string(i));
        auto* step = r->gameObject()->AddComponent<Step>();
        step->eventName = events[i];
        // Even steps point at the button and odd ones at the marker, so a test picks its target by
        // position: step 1 is the first on the marker.
        step->targets = {i % 2 == 0 ? button : marker};
        step->targetPos = kit::Rect(r, "Pointer", kit::kCenter, {0, 0}, {10, 10});
        // Grants land in a list, not a sum, so a test sees item, count and order, and a grant
        // given twice shows up as two entries.
        step->give = [this](const std::string& item, int count) {
          given.emplace_back(item, count);
        };
        // Steps start hidden, so a step found active later was shown by the panel.
        r->gameObject()->SetActive(false);
        panel->stepList.push_back(step);
      }
      panel->giveStartingStock = [this] { ++stockGiven; };
      panel->giveGift = [this] { ++giftGiven; };
      panel->openDaily = [this] { ++dailyOpened; };
      root->gameObject()->SetActive(false);
    });
    panel->Active();
    Frame();
  }
  // The index is not checked: it must be below the number of events given to Build.
  Step* StepAt(int i) { return panel->stepList[static_cast<size_t>(i)]; }

  UIGuidePanel* panel = nullptr;
  fv::RectTransform* button = nullptr;
  fv::RectTransform* marker = nullptr;
  fv::GameObject* world = nullptr;
  std::vector<std::pair<std::string, int>> given;
  int stockGiven = 0, giftGiven = 0, dailyOpened = 0;
};

// With step 1 waiting for "Seed0", the strays are an event already used, one still ahead, one
// differing only in case and an empty name.
TEST_F(GuidePanelTest, OnlyTheCurrentStepsEventAdvances) {
  Build({"Ground0", "Seed0", "Wait"});
  EXPECT_EQ(stockGiven, 1);
  EXPECT_TRUE(StepAt(0)->gameObject()->activeSelf());
  EXPECT_TRUE(panel->NextStep("Ground0"));
  for (const char* stray : {"Ground0", "Wait", "seed0", ""}) {
    EXPECT_FALSE(panel->NextStep(stray)) << stray;
    EXPECT_EQ(panel->currentStep, 1);
  }
  EXPECT_FALSE(StepAt(0)->gameObject()->activeSelf());
  EXPECT_TRUE(StepAt(1)->gameObject()->activeSelf());
}

// After two events currentStep equals the size of stepList, which marks the end. The two runs
// bracket the delay, 0.1 s before it and 0.1 s after, and the check-in opens although the panel is
// already inactive.
TEST_F(GuidePanelTest, TheLastEventGivesTheGiftStoresGuideAndOpensTheCheckInLater) {
  Build({"Ground0", "SelectSeat"});
  panel->NextStep("Ground0");
  panel->NextStep("SelectSeat");
  EXPECT_EQ(panel->currentStep, 2);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(giftGiven, 1);
  EXPECT_EQ(fv::Store::GetInt("Guide"), 1);
  Run(UIGuidePanel::kCheckInDelaySeconds - 0.1);
  EXPECT_EQ(dailyOpened, 0);
  Run(0.2);
  EXPECT_EQ(dailyOpened, 1);
  // After the last step nothing advances or gives again.
  EXPECT_FALSE(panel->NextStep("SelectSeat"));
  panel->GuideToPlant();
  EXPECT_EQ(giftGiven, 1);
}

// GuideToPlant answers to several event names. With those steps in a row, trying every name
// without stopping at the first match would run through three steps in one call.
TEST_F(GuidePanelTest, OneNavigationTapAdvancesAtMostOneStep) {
  Build({"Plant", "Husbandry", "Harvest", "Wood"});
  panel->GuideToPlant();
  EXPECT_EQ(panel->currentStep, 1);
  panel->GuideToPlant();
  EXPECT_EQ(panel->currentStep, 2);
  panel->GuideToPlant();
  EXPECT_EQ(panel->currentStep, 3);
  panel->GuideToPlant();
  EXPECT_EQ(panel->currentStep, 3) << "a tap the current step does not wait for changes nothing";
}

TEST_F(GuidePanelTest, AStepPlacesItsMarkerWhenItRunsAndGivesItsGrant) {
  Build({"Ground0", "Wood"});
  // The world object has moved on screen since the marker's first frame (the camera moved).
  world->transform()->SetPosition({3, -2, 0});
  // Step 0 already ran in Build, so a grant set here is still in time for step 1.
  StepAt(1)->grant = {{"Meat", 30}};
  panel->NextStep("Ground0");
  EXPECT_EQ(panel->guideController->target, marker);
  const fv::Vector2 at = marker->anchoredPosition();
  EXPECT_GT(at.x, 1);
  EXPECT_LT(at.y, -1);
  // The marker's parents stretch over the canvas, so its anchored position and the hole's centre
  // can be compared directly.
  EXPECT_NEAR(panel->guideController->Center().x, at.x, 0.5);
  EXPECT_EQ(given, (std::vector<std::pair<std::string, int>>{{"Meat", 30}}));
  // The pointer sits on the hole.
  Frame();
  EXPECT_NEAR(StepAt(1)->targetPos->anchoredPosition().x, panel->guideController->Center().x, 0.5);
}

// The order of targets is the priority. The choice is made again while the step runs, so hiding
// the marker falls back to the button and showing it returns to the marker.
TEST_F(GuidePanelTest, AStepFollowsItsFirstShownTarget) {
  Build({"SelectSeat"});
  fv::GameObject* other = marker->gameObject();
  StepAt(0)->targets = {marker, button};
  other->SetActive(false);
  Frame();
  EXPECT_EQ(panel->guideController->target, button);
  other->SetActive(true);
  Frame();
  EXPECT_EQ(panel->guideController->target, marker);
}

}  // namespace
