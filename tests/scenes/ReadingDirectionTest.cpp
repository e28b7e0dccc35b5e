// In Arabic the panels run from the right, but an amount read as "have/need" must still read
// left to right: with the two halves swapped, "1.0K/150" showed as "/1501.0K".

#include <gtest/gtest.h>

#include <string>

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainSceneParts.h"
#include "support/GameFixture.h"

namespace flint {
namespace {

class ReadingDirectionTest : public testing::GameFixture {};

float CentreX(fv::GameObject* o) {
  const auto corners = static_cast<fv::RectTransform*>(o->transform())->GetCanvasCorners();
  return (corners[0].x + corners[2].x) / 2;
}

TEST_F(ReadingDirectionTest, AmountsReadLeftToRightInsideMirroredPanels) {
  fv::Store::SetString("LanguageType", "Arabic");
  LoadMainScene();
  ASSERT_TRUE(fv::RectTransform::rightToLeft());
  for (const std::string panel : {"BuildingPanel", "SacrificePanel"}) {
    for (const std::string row : {"MeatRow", "WoodRow", "StoneRow"}) {
      const std::string path = "Canvas/Panels/" + panel + "/Window/Detail/" + row;
      fv::GameObject* count = fv::SceneManager::ActiveScene()->Find(path + "/Count", true);
      fv::GameObject* need = fv::SceneManager::ActiveScene()->Find(path + "/Need", true);
      ASSERT_NE(count, nullptr) << path;
      ASSERT_NE(need, nullptr) << path;
      EXPECT_LT(CentreX(count), CentreX(need)) << path << ": the count must stay left of its need";
    }
  }
  GameManager::isCompletedGuide = false;
}

}  // namespace
}  // namespace flint
