#include <gtest/gtest.h>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/Store.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/GetNewItem.h"
#include "rewards/UIGetItemsPanel.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class GetItemsTest : public flint::testing::GameFixture {
 protected:
  void Build(int badges = 4) {
    fv::Store::SetInt("Guide", 1);
    Load([&](fv::Scene& s) {
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<ItemManager>();
      gm = m->AddComponent<GameManager>();
      gm->woodText = s.CreateObject("WoodCount")->AddComponent<fv::Text>();
      fv::GameObject* p = s.CreateObject<fv::RectTransform>("GetItemsPanel");
      panel = p->AddComponent<UIGetItemsPanel>();
      panel->win = s.CreateObject<fv::RectTransform>("Window", p->transform())->transform();
      panel->win->SetLocalScale({0, 0, 0});
      for (int i = 0; i < badges; ++i) {
        fv::GameObject* b =
            s.CreateObject<fv::RectTransform>("Badge" + std::to_string(i), panel->win);
        auto* badge = b->AddComponent<GetNewItem>();
        badge->countText =
            s.CreateObject<fv::RectTransform>("Count", b->transform())->AddComponent<fv::Text>();
        badge->icon =
            s.CreateObject<fv::RectTransform>("Icon", b->transform())->AddComponent<fv::Image>();
        badge->icon->rectTransform()->SetSizeDelta({40, 40});
        b->SetActive(false);
        panel->getItemList.push_back(badge);
      }
      p->SetActive(false);
    });
    Frame();
  }
  bool Shown(int i) const {
    return panel->getItemList[static_cast<size_t>(i)]->gameObject()->activeSelf();
  }
  std::string Count(int i) const {
    return panel->getItemList[static_cast<size_t>(i)]->countText->text();
  }

  GameManager* gm = nullptr;
  UIGetItemsPanel* panel = nullptr;
};

TEST_F(GetItemsTest, ShowingCreditsEachKnownEntryAndClosingHidesTheBadges) {
  Build();
  panel->ShowItem({{"WheatSeed", 2}, {"NoSuchSeed", 5}, {"CornSeed", 1}, {"Wood", 1500}});
  EXPECT_EQ(fv::Store::GetInt("WheatSeed"), 2);
  EXPECT_FALSE(fv::Store::HasKey("NoSuchSeed"));
  EXPECT_EQ(fv::Store::GetInt("CornSeed"), 1);
  EXPECT_EQ(fv::Store::GetInt("Wood"), 1500) << "a resource goes to its counter";
  EXPECT_TRUE(Shown(0));
  EXPECT_FALSE(Shown(1)) << "an unknown item leaves its badge as it was";
  EXPECT_TRUE(Shown(2));
  EXPECT_EQ(Count(0), "+2");
  EXPECT_EQ(Count(3), "+1.5K");
  const fv::Image* icon = panel->getItemList[0]->icon;
  ASSERT_TRUE(icon->sprite());
  EXPECT_EQ(icon->sprite()->path(), ItemManager::Instance()->Find("WheatSeed")->iconPath());
  EXPECT_EQ(icon->rectTransform()->sizeDelta(), icon->sprite()->pixelSize())
      << "the bag picture shows at its own size";

  panel->UnActive();
  EXPECT_TRUE(panel->gameObject()->activeSelf()) << "ignored while the window grows";
  Run(0.55);
  EXPECT_TRUE(panel->isOpen);
  panel->UnActive();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(i));
}

TEST_F(GetItemsTest, EntriesBeyondTheBadgesAreStillCredited) {
  Build(2);
  panel->ShowItem({{"WheatSeed", 1}, {"CornSeed", 1}, {"RiceSeed", 3}});
  EXPECT_EQ(fv::Store::GetInt("RiceSeed"), 3);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "RiceSeed"));
}

}  // namespace
