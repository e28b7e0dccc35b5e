// A panel that opens over another hides it while shown: the dish choice over a worker and a
// recipe over the pot each showed a second ribbon and close button beside their own.

#include <gtest/gtest.h>

#include <string>

#include "cooking/Formula.h"
#include "cooking/UICookingPanel.h"
#include "cooking/UISelectFoodPanel.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"
#include "ui/UIMrg.h"

namespace flint {
namespace {

class CoverBelowWhileShownTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    fv::Store::SetInt("RoastFish", 2);
    LoadMainScene();
    GameManager::isCompletedGuide = true;
  }
  void TearDown() override {
    GameManager::isCompletedGuide = false;
    GameFixture::TearDown();
  }
  // Whether the panel is on screen and takes taps: a covered one is neither.
  static bool Shown(const std::string& panel) {
    fv::GameObject* o = fv::SceneManager::ActiveScene()->Find("Canvas/Panels/" + panel, true);
    EXPECT_NE(o, nullptr) << panel;
    if (!o || !o->activeInHierarchy()) return false;
    const auto* group = o->GetComponent<fv::CanvasGroup>();
    return !group || (group->alpha() > 0 && group->blocksRaycasts());
  }
};

TEST_F(CoverBelowWhileShownTest, TheWindowUnderASecondPanelHidesUntilItCloses) {
  UIMrg* ui = UIMrg::Instance();
  ASSERT_NE(ui, nullptr);
  NPC* worker = GameManager::Instance()->npcList.front();
  ui->NPCDetail()->Active(worker);
  Run(0.6);
  ui->NPCDetail()->OpenSelectFood();
  Run(0.6);
  EXPECT_TRUE(Shown("SelectFoodPanel"));
  EXPECT_FALSE(Shown("NPCDetailPanel"));
  ui->SelectFoodPanel()->UnActive();
  Run(0.6);
  EXPECT_TRUE(Shown("NPCDetailPanel"));
  ui->NPCDetail()->UnActive();
  Run(0.6);

  ui->CookingPanel()->Active();
  Run(0.6);
  ui->CookingPanel()->OpenFormula("RoastFish");
  Run(0.6);
  EXPECT_TRUE(Shown("FormulaPanel"));
  EXPECT_FALSE(Shown("CookingPanel"));
  // A panel that was closed stays closed.
  EXPECT_FALSE(Shown("NPCDetailPanel"));
  fv::SceneManager::ActiveScene()
      ->Find("Canvas/Panels/FormulaPanel")
      ->GetComponent<Formula>()
      ->UnActive();
  Run(0.6);
  EXPECT_TRUE(Shown("CookingPanel"));
}

}  // namespace
}  // namespace flint
