/*
 * Checks the window that hands out received items: ShowItem takes name and amount pairs, credits
 * them to the store and fills one badge per entry, and UnActive closes the window again. The
 * fixture builds a small scene by hand with the managers, the window and its badges, and the tests
 * then compare stored counts with what the badges show. The window starts inactive and grows over
 * time, so a test has to run the clock past the growth before closing takes effect. The last test
 * builds its own scene, with another panel underneath.
 */
#include <gtest/gtest.h>

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/GetNewItem.h"
#include "rewards/UIGetItemsPanel.h"
#include "rewards/UITaskPanel.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class GetItemsTest : public flint::testing::GameFixture {
 protected:
  // The number of badges is a parameter so that a test can hand over more entries than there are
  // badges to show them.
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
        // A fixed starting size, which ShowItem has to replace with the sprite's own pixel size
        // for the later size check to hold.
        badge->icon->rectTransform()->SetSizeDelta({40, 40});
        b->SetActive(false);
        panel->getItemList.push_back(badge);
      }
      p->SetActive(false);
    });
    Frame();
  }
  // Reads the badge's own flag, not its state in the hierarchy. Once the window is closed
  // everything under it is inactive in the hierarchy, so only this flag tells whether the badge
  // itself was switched off.
  bool Shown(int i) const {
    return panel->getItemList[static_cast<size_t>(i)]->gameObject()->activeSelf();
  }
  std::string Count(int i) const {
    return panel->getItemList[static_cast<size_t>(i)]->countText->text();
  }

  // Both are filled in while the scene loads and are never deleted here, so they are null until a
  // test has built its scene.
  GameManager* gm = nullptr;
  UIGetItemsPanel* panel = nullptr;
};

TEST_F(GetItemsTest, ShowingCreditsEachKnownEntryAndClosingHidesTheBadges) {
  Build();
  // Entry and badge share an index. The unknown name at index 1 leaves a gap, and CornSeed still
  // goes to badge 2 instead of moving up. The amount 1500 is there to show the shortened text,
  // +1.5K, while the store gets the full number.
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
  // Runs past the growth, after which isOpen is set and the same UnActive call that was ignored
  // above closes the window.
  Run(0.55);
  EXPECT_TRUE(panel->isOpen);
  panel->UnActive();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(i));
}

TEST_F(GetItemsTest, EntriesBeyondTheBadgesAreStillCredited) {
  // Two badges for three entries: RiceSeed at index 2 has no badge, yet its 3 must reach the
  // store, and a warning has to name it.
  Build(2);
  panel->ShowItem({{"WheatSeed", 1}, {"CornSeed", 1}, {"RiceSeed", 3}});
  EXPECT_EQ(fv::Store::GetInt("RiceSeed"), 3);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "RiceSeed"));
}

}  // namespace

namespace {

// The window as the seeker's panel opens it: another panel already open beneath it.
TEST_F(GetItemsTest, OneWindowAtATimeSizedToItsBadgesEachNamingItsItem) {
  fv::Store::SetInt("Guide", 1);
  fv::GameObject* below = nullptr;
  Load([&](fv::Scene& s) {
    fv::GameObject* m = s.CreateObject("Managers");
    m->AddComponent<ItemManager>();
    gm = m->AddComponent<GameManager>();
    fv::GameObject* panels = s.CreateObject<fv::RectTransform>("Panels");
    below = s.CreateObject<fv::RectTransform>("SeedSeekerPanel", panels->transform());
    below->AddComponent<UITaskPanel>();
    fv::GameObject* p = s.CreateObject<fv::RectTransform>("GetItemsPanel", panels->transform());
    panel = p->AddComponent<UIGetItemsPanel>();
    panel->win = s.CreateObject<fv::RectTransform>("Window", p->transform())->transform();
    for (int i = 0; i < 4; ++i) {
      fv::GameObject* b =
          s.CreateObject<fv::RectTransform>("Badge" + std::to_string(i), panel->win);
      auto* badge = b->AddComponent<GetNewItem>();
      // These badges get only a name text, with no count text or icon, so ShowItem has to cope
      // with badges whose other parts are unset.
      badge->nameText = s.CreateObject<fv::RectTransform>("Name", b->transform())
                            ->AddComponent<fv::LocalizedText>();
      b->SetActive(false);
      panel->getItemList.push_back(badge);
    }
    p->SetActive(false);
  });
  Frame();
  panel->ShowItem({{"WheatSeed", 2}, {"CornSeed", 1}});
  EXPECT_EQ(panel->getItemList[1]->nameText->translationName(), "CornSeed");
  const auto* window = static_cast<fv::RectTransform*>(panel->win);
  // Four badges exist but only two entries are shown, so the height counts the rows in use: one
  // row step, enlarged by the same scale as the badges, between the title and button bands.
  EXPECT_FLOAT_EQ(window->sizeDelta().y,
                  UIGetItemsPanel::kTitleBand +
                      UIGetItemsPanel::kRowStep * UIGetItemsPanel::kTwoBadgesScale +
                      UIGetItemsPanel::kButtonBand)
      << "two badges make one row, shown large";
  EXPECT_LT(window->sizeDelta().x, UIGetItemsPanel::kMaxWidth) << "as wide as the row needs";
  EXPECT_FLOAT_EQ(panel->getItemList[0]->transform()->localScale().x,
                  UIGetItemsPanel::kTwoBadgesScale);
  // The scene set up above gives the lower panel no CanvasGroup, so one must have been added by
  // now. The ASSERT ends the test before a null group is read.
  const auto* group = below->GetComponent<fv::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.0f) << "the panel beneath is hidden while the window shows";
  EXPECT_FALSE(group->blocksRaycasts());
  Run(0.55);
  panel->UnActive();
  // No frame runs between UnActive and these checks, so the panel beneath must be restored within
  // the call itself.
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_TRUE(below->activeSelf()) << "and comes back as it was";
}

}  // namespace
