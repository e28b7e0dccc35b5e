// In Arabic the panels run from the right, but an amount read as "have/need" must still read
// left to right: with the two halves swapped, "1.0K/150" showed as "/1501.0K".

#include <gtest/gtest.h>

#include <string>

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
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

// Both mini-games leave by one back control, the same picture and size at the same corner: the
// top left, and the top right read right to left. The hunt had a red × that stayed on the left.
TEST_F(ReadingDirectionTest, BothMiniGamesHaveOneBackControlThatMirrors) {
  for (const char* language : {"English", "Arabic"}) {
    fv::Store::SetString("LanguageType", language);
    LoadMainScene();
    const bool rtl = std::string(language) == "Arabic";
    ASSERT_EQ(fv::RectTransform::rightToLeft(), rtl);
    fv::Scene& s = *fv::SceneManager::ActiveScene();
    fv::GameObject* fish = s.Find("Canvas/Panels/FishPanel/BackButton", true);
    fv::GameObject* hunt = s.Find("Canvas/MainPanel/CaughtPanel/BackButton", true);
    ASSERT_NE(fish, nullptr);
    ASSERT_NE(hunt, nullptr);
    for (fv::GameObject* back : {fish, hunt}) {
      s.Find(back->transform()->parent()->gameObject()->name(), true)->SetActive(true);
      Frame();
      EXPECT_EQ(CentreX(back) > 0, rtl)
          << language << ": " << back->transform()->parent()->gameObject()->name();
    }
    EXPECT_FLOAT_EQ(CentreX(fish), CentreX(hunt)) << language;
    const auto* a = static_cast<fv::RectTransform*>(fish->transform());
    const auto* b = static_cast<fv::RectTransform*>(hunt->transform());
    EXPECT_EQ(a->sizeDelta(), b->sizeDelta());
    EXPECT_EQ(fish->GetComponent<fv::Image>()->sprite(), hunt->GetComponent<fv::Image>()->sprite());
  }
  GameManager::isCompletedGuide = false;
}

}  // namespace
}  // namespace flint
