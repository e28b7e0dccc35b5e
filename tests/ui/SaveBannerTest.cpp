#include <gtest/gtest.h>

#include "platform/core/SceneManager.h"
#include "platform/store/RetryingStore.h"
#include "platform/store/Store.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Text.h"
#include "support/FaultyStore.h"
#include "support/GameFixture.h"
#include "ui/UISaveBanner.h"

using namespace flint;

namespace {

class SaveBannerTest : public flint::testing::GameFixture {};

// The banner names the reason while any change is kept off the disk, switches when the reason
// changes, and goes once a retry has written everything; the game's own reads never lose the
// change meanwhile.
TEST_F(SaveBannerTest, ShowsWhyProgressIsNotSavedUntilItIs) {
  auto owned = std::make_unique<fv::test::FaultyStore>();
  fv::test::FaultyStore* disk = owned.get();
  fv::Store::Use(std::move(owned));
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
  fv::TranslationService::SetCurrentLanguage("English");
  ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
  Frame();
  fv::GameObject* banner = fv::SceneManager::Find("Canvas/SaveBanner/Banner", true);
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeInHierarchy());

  struct Case {
    fv::StoreFault fault;
    const char* shown;
  } cases[] = {
      {fv::StoreFault::DiskFull, "The disk is full: free some space"},
      {fv::StoreFault::Locked, "Another program is using the save: close it"},
      {fv::StoreFault::Failed, "The save cannot be written: trying again"},
  };
  for (const Case& c : cases) {
    disk->fault = c.fault;
    fv::Store::SetInt("Wood", 300);
    fv::Store::Tick(fv::RetryingStore::kRetrySeconds);
    Frame();
    ASSERT_TRUE(banner->activeInHierarchy());
    EXPECT_EQ(banner->GetComponentInChildren<fv::Text>()->text(), c.shown);
    EXPECT_EQ(banner->transform()->Find("Headline")->gameObject()->GetComponent<fv::Text>()->text(),
              "Progress is not being saved");
    EXPECT_EQ(fv::Store::GetInt("Wood"), 300);
  }

  disk->fault = fv::StoreFault::None;
  fv::Store::Tick(fv::RetryingStore::kRetrySeconds);
  Frame();
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_EQ(disk->disk.GetInt("Wood"), 300);
}

// After a damaged store was replaced by a backup, the first start says so with the backup's
// time, then the banner goes; a fault meanwhile takes the banner over at once.
TEST_F(SaveBannerTest, SaysWhichBackupWasRestoredAtTheStart) {
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
  fv::TranslationService::SetCurrentLanguage("English");
  fv::Store::SetRestoredBackup("2026-12-24 13:05");
  ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
  Frame();
  fv::GameObject* banner = fv::SceneManager::Find("Canvas/SaveBanner/Banner", true);
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->activeInHierarchy());
  EXPECT_EQ(banner->GetComponentInChildren<fv::Text>()->text(),
            "The save was damaged: restored the backup of 2026-12-24 13:05");
  Run(UISaveBanner::kNoticeSeconds + 0.1);
  EXPECT_FALSE(banner->activeInHierarchy());
  EXPECT_EQ(fv::Store::RestoredBackup(), "") << "told once it was seen whole";
}

// A store that was missing or empty beside the backups is named as such; a backup of a village
// still in its tutorial, which a new game replaces at once, is not worth a word.
TEST_F(SaveBannerTest, SaysWhenTheBackupReplacedAMissingStore) {
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
  fv::TranslationService::SetCurrentLanguage("English");
  for (const bool finishedTutorial : {false, true}) {
    if (finishedTutorial) fv::Store::SetInt("Guide", 1);
    fv::Store::SetRestoredBackup("2026-12-24 13:05", true);
    ASSERT_TRUE(fv::SceneManager::LoadScene("Main"));
    Frame();
    fv::GameObject* banner = fv::SceneManager::Find("Canvas/SaveBanner/Banner", true);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->activeInHierarchy(), finishedTutorial);
    if (finishedTutorial)
      EXPECT_EQ(banner->GetComponentInChildren<fv::Text>()->text(),
                "The save was missing: restored the backup of 2026-12-24 13:05");
    else
      EXPECT_EQ(fv::Store::RestoredBackup(), "");
  }
}

}  // namespace
