/*
 * Runs the started main scene with an observer hooked into every frame, then checks which areas
 * and panels the accumulated report lists as reached.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "scenes/PlayReach.h"
#include "support/MainSceneFixture.h"
#include "ui/GameCamera.h"
#include "ui/UIMrg.h"
#include "ui/UISettingPanel.h"

using namespace flint;

namespace {

class PlayReachTest : public flint::testing::MainSceneFixture {
 protected:
  void SetUp() override {
    MainSceneFixture::SetUp();
    // The record is static and outlives a test, so it is cleared before the scene starts and again
    // in TearDown.
    PlayReach::Reset();
    StartMain();
    // As a scenario run looks: after every frame.
    fv::Engine::SetHook(fv::FramePhase::Visibility, "reach", PlayReach::Observe);
  }
  void TearDown() override {
    PlayReach::Reset();
    GameManager::isCompletedGuide = false;
    MainSceneFixture::TearDown();
  }
  // A kind absent from the report gives the same empty list as one with nothing reached.
  static std::vector<std::string> Reached(const std::string& kind) {
    for (const fv::ReachedKind& k : PlayReach::Report())
      if (k.kind == kind) return k.reached;
    return {};
  }
};

TEST_F(PlayReachTest, AnAreaCountsWhenTheCameraRestsThereAndAPanelWhenItShows) {
  Run(1);
  EXPECT_EQ(Reached("areas"), std::vector<std::string>{"farm"});
  // From the farm to the altar the camera passes over the pen without stopping.
  GameCamera::Instance()->ChangePositionByIndex(0);
  Run(1);
  // The farm came first but is listed second, so the order is not that of the visits; it also
  // stays listed after the camera leaves.
  EXPECT_EQ(Reached("areas"), (std::vector<std::string>{"altar", "farm"}));
  EXPECT_TRUE(Reached("panels").empty());
  UIMrg::Instance()->SettingPanel()->Active();
  Run(1);
  EXPECT_EQ(Reached("panels"), std::vector<std::string>{"SettingPanel"});
  const auto report = PlayReach::Report();
  // The report is kept in a local because this iterator points into it.
  const auto panels = std::find_if(report.begin(), report.end(),
                                   [](const fv::ReachedKind& k) { return k.kind == "panels"; });
  ASSERT_NE(panels, report.end());
  // Unreached panels are listed here too: only one has been reached so far.
  EXPECT_GT(panels->all.size(), 15u);
  EXPECT_EQ(std::count(panels->all.begin(), panels->all.end(), "MainPanel"), 0)
      << "the main screen is always there";
}

}  // namespace
