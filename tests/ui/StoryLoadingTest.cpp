#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/store/TempFolder.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/Story.h"
#include "ui/StoryContent.h"
#include "ui/UILoading.h"
#include "ui/UiStoryPanel.h"

using namespace flint;

namespace {

class StoryLoadingTest : public flint::testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_TRUE(fv::TranslationService::Load(fv::Paths::Content() + "/text", nullptr));
    std::vector<std::string> errors;
    ASSERT_TRUE(StoryContent::Load(errors)) << (errors.empty() ? "" : errors.front());
    // The village itself is not what these tests look at: an empty stand-in receives the load.
    fv::SceneManager::Register("Main", [](fv::Scene& s) { s.CreateObject("Village"); });
  }
  // Store keys must be set before this call. It returns nothing because the ASSERT macros need a
  // void function.
  void StartLoading() {
    ASSERT_TRUE(fv::SceneManager::LoadScene("Loading"));
    panel = fv::SceneManager::FindObjectOfType<UiStoryPanel>();
    ASSERT_TRUE(panel && panel->story);
  }
  // Pages count from 1. The last page links to itself, so a number past the end gives the last
  // page and not null.
  Story* Page(int n) {
    Story* p = panel->story;
    for (int i = 1; i < n; ++i) p = p->nextStory;
    return p;
  }
  UiStoryPanel* panel = nullptr;
};

TEST(StoryLoadingPercent, RoundsBeforeItTruncates) {
  // 0.29f is slightly less than 0.29, so cutting off alone could show 28%. Rounding to the nearest
  // whole percent would be wrong as well: 0.999 must stay at 99% and 0.555 at 55%.
  const std::pair<float, const char*> cases[] = {{0.0f, "0%"},    {0.7f, "70%"},  {0.29f, "29%"},
                                                 {0.999f, "99%"}, {1.0f, "100%"}, {0.555f, "55%"}};
  for (const auto& [value, shown] : cases) EXPECT_EQ(UILoading::PercentText(value), shown) << value;
}

TEST_F(StoryLoadingTest, NewGameWipesEveryKeyAndTellsTheStoryInTheDevicesLanguage) {
  // The language chosen in the wiped game is not the device's, so a story told in it would be
  // in another language than the village that follows.
  const char* before = std::getenv("LC_ALL");
  const std::string saved = before ? before : "";
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  fv::Store::SetInt("Meat", 500);
  fv::Store::SetInt("Story", 1);
  fv::Store::SetInt("Music", 0);
  fv::Store::SetString("LanguageType", "Chinese");
  StartLoading();
  Run(0.05);
  EXPECT_FALSE(fv::Store::HasKey("Meat"));
  EXPECT_FALSE(fv::Store::HasKey("Story"));
  EXPECT_FALSE(fv::Store::HasKey("Music"));
  EXPECT_FALSE(fv::Store::HasKey("LanguageType"));
  Run(Story::kFadeSeconds + Story::kTypeSeconds + 0.1);
  if (before)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_EQ(Localization::currentLanguage, LanguageType::Portuguese);
  EXPECT_EQ(fv::TranslationService::CurrentLanguage(), "Portuguese");
  const auto& page = StoryContent::Get().pages.front();
  EXPECT_EQ(Page(1)->storyText->text(), page.texts[static_cast<int>(LanguageType::Portuguese)]);
  EXPECT_TRUE(Page(1)->isCompleted);
}

TEST_F(StoryLoadingTest, AFinishedTutorialKeepsTheStoreAndSkipsTheStory) {
  // This key makes the difference from the new game above, where "Story" was set as well and
  // everything was still wiped.
  fv::Store::SetInt("Guide", 1);
  fv::Store::SetInt("Story", 1);
  fv::Store::SetInt("Meat", 500);
  StartLoading();
  Run(UiStoryPanel::kFadeOutSeconds + 0.05);
  EXPECT_EQ(fv::Store::GetInt("Meat"), 500);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(panel->loading->activeInHierarchy());
  EXPECT_FALSE(Page(1)->gameObject()->activeSelf());
}

TEST_F(StoryLoadingTest, AFirstTapCompletesAPageWithItsWholeTextAndTheNextTurnsIt) {
  StartLoading();
  const auto& pages = StoryContent::Get().pages;
  const auto language = static_cast<size_t>(Localization::currentLanguage);
  // A tap while the picture fades in, and one while the text is typing: either way the page
  // is completed with all its text, so the tap after it never turns a page mid-sentence.
  struct Case {
    const char* when;
    double seconds;
  };
  const Case cases[] = {{"fading in", 0.1}, {"typing", Story::kFadeSeconds + 0.5}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].when);
    Story* page = Page(static_cast<int>(i) + 1);
    Run(cases[i].seconds);
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_NE(page->storyText->text(), pages[i].texts[language]);
    page->Skip();
    EXPECT_TRUE(page->isCompleted);
    EXPECT_TRUE(page->nextBtn->activeSelf());
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(page->storyText->text(), pages[i].texts[language]);
    Run(0.5);
    EXPECT_EQ(page->storyText->text(), pages[i].texts[language]) << "and it stays whole";
    page->Skip();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(Page(static_cast<int>(i) + 2)->gameObject()->activeSelf());
  }
}

TEST_F(StoryLoadingTest, TheLastPageHandsOverOnceAndTheBarHoldsTheVillageBackUntilItIsFull) {
  StartLoading();
  const int pages = static_cast<int>(StoryContent::Get().pages.size());
  Story* last = Page(pages);
  ASSERT_EQ(last->nextStory, last);
  // Each page takes two taps, one to complete it and one to turn it. On the last page the second
  // tap hands over to loading and stores "Story".
  for (int n = 1; n <= pages; ++n) {
    Page(n)->Skip();
    Page(n)->Skip();
  }
  EXPECT_EQ(fv::Store::GetInt("Story"), 1);
  // A tap during the fade-out does nothing: no second hand-over, nothing stored again.
  fv::Store::DeleteKey("Story");
  // The key was just deleted, so a second hand-over would give itself away by writing it again.
  last->ShowStory();
  last->Skip();
  last->Skip();
  EXPECT_FALSE(fv::Store::HasKey("Story"));

  Run(UiStoryPanel::kFadeOutSeconds + 0.05);
  auto* loading = fv::SceneManager::FindObjectOfType<UILoading>();
  ASSERT_TRUE(loading);
  EXPECT_EQ(loading->loadingPercentageText->text(), "0%");
  // The first half ends on exactly 0.7, which shows as 70 % for the frame it ends on.
  bool shownSeventy = false;
  // Advanced one frame at a time, because 70% may be on show for a single frame and one long run
  // would step over it.
  for (double t = 0; t < UILoading::kPauseSeconds + UILoading::kFirstHalfSeconds + 0.1;
       t += 1.0 / 60) {
    Run(1.0 / 60);
    shownSeventy = shownSeventy || loading->loadingPercentageText->text() == "70%";
  }
  EXPECT_TRUE(shownSeventy);
  ASSERT_TRUE(loading->op);
  // The bar is past its first half, but the load is still told not to activate, so the village
  // must not exist yet.
  EXPECT_FALSE(loading->op->allowSceneActivation);
  EXPECT_EQ(fv::SceneManager::Find("Village"), nullptr);
  Run(UILoading::kSecondHalfSeconds + 0.05);
  EXPECT_NE(fv::SceneManager::Find("Village"), nullptr);
}

TEST_F(StoryLoadingTest, AWipeCopiesTheStoreFirstAndAFailedCopyKeepsTheVillage) {
  fv::test::TempFolder tmp;
  // A real database in a temporary folder, since the copy made before a wipe is a file on disk.
  fv::SqliteOpenResult opened = fv::SqliteStore::Open(tmp.path);
  ASSERT_TRUE(opened) << opened.error;
  fv::Store::Use(std::move(opened.store));
  const std::string copy = tmp / UiStoryPanel::kCopyBeforeNewGame;
  // An empty store has nothing to keep: no copy replaces the last one.
  EXPECT_FALSE(UiStoryPanel::WipeForNewGame());
  EXPECT_FALSE(std::filesystem::exists(copy));
  fv::Store::SetInt("Meat", 500);
  EXPECT_TRUE(UiStoryPanel::WipeForNewGame());
  EXPECT_FALSE(fv::Store::HasKey("Meat"));
  EXPECT_TRUE(std::filesystem::exists(copy));
  // A copy that cannot be made leaves the store as it is.
  fv::Store::SetInt("Meat", 700);
  // A directory with something in it takes the name the copy needs while it is being written, so
  // it can be neither opened as a file nor removed as an empty directory.
  std::filesystem::create_directories(copy + ".partial/blocked");
  EXPECT_FALSE(UiStoryPanel::WipeForNewGame());
  EXPECT_EQ(fv::Store::GetInt("Meat"), 700);
  // Replaced while the temporary folder is still in scope, so the store does not go on using a
  // database that belongs to this test.
  fv::Store::Use(nullptr);
}

}  // namespace
