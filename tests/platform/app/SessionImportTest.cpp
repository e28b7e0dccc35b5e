// A save imported into a running game (the browser page's way, where the game holds its store
// the whole time): the store is replaced whole, in this culture, what it replaced is kept in
// backups/, and the game runs on at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/CommandLine.h"
#include "platform/app/DemoScene.h"
#include "platform/app/GameSession.h"
#include "platform/app/PageTransfer.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/page/BrowserPage.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/Store.h"
#include "platform/store/StoreBackups.h"

using namespace fv;

namespace {

TEST(SessionImportTest, ARunningGameTakesTheImportedKeysAndKeepsWhatTheyReplaced) {
  RegisterDemoScene();
  const auto dir =
      std::filesystem::temp_directory_path() / ("fv-session-import-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  AppOptions options;
  options.dataDir = dir.string();
  options.headless = true;
  options.scene = "Demo";
  options.culture = "en-US";
  GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.Boot(&error)) << error;
  ASSERT_TRUE(session.LoadScene("Demo", &error)) << error;
  Store::SetInt("Wood", 5);
  Store::SetString("Name", "the old village");

  SaveFile file;
  file.culture = "pt-BR";
  file.entries = {{"Wood", int32_t{300}}, {"FirstDate", std::string("22/12/2026")}};
  std::string kept;
  ASSERT_TRUE(session.ImportSave(file, &kept, &error)) << error;

  EXPECT_EQ(Store::GetInt("Wood"), 300);
  EXPECT_EQ(Store::GetString("FirstDate"), "12/22/2026");
  EXPECT_FALSE(Store::HasKey("Name"));
  ASSERT_NE(SceneManager::ActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Demo");
  // The backup named is the village that was replaced.
  ASSERT_FALSE(kept.empty());
  const auto look = dir / "look";
  std::filesystem::create_directories(look);
  std::filesystem::copy_file(dir / StoreBackups::kFolderName / kept, look / SqliteStore::kFileName);
  SqliteOpenResult old = SqliteStore::OpenReadOnly(look.string());
  ASSERT_TRUE(old) << old.error;
  EXPECT_EQ(old.store->GetString("Name"), "the old village");
  EXPECT_EQ(old.store->GetInt("Wood"), 5);

  // The game goes on writing to the imported store.
  Store::SetInt("Wood", 301);
  ASSERT_TRUE(session.Restart(0, &error)) << error;
  EXPECT_EQ(Store::GetInt("Wood"), 301);
  session.Shutdown();
  std::filesystem::remove_all(dir);
}

// The page's import: a file refused for any reason leaves the running game's store as it was and
// says which kind of fault it has; a sound one replaces the store.
TEST(SessionImportTest, ThePageRefusesABadFileWholeAndTakesAGoodOne) {
  RegisterDemoScene();
  const auto dir =
      std::filesystem::temp_directory_path() / ("fv-page-import-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  AppOptions options;
  options.dataDir = (dir / "data").string();
  options.headless = true;
  options.scene = "Demo";
  options.culture = "en-US";
  GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.Boot(&error)) << error;
  ASSERT_TRUE(session.LoadScene("Demo", &error)) << error;
  ConnectPageTransfer(session);
  Store::SetInt("Wood", 5);

  SaveFile good;
  good.culture = "en-US";
  good.entries = {{"Wood", int32_t{300}}};
  const std::string text = good.Write();
  std::string damaged = text;
  damaged.replace(damaged.find("300"), 3, "900");
  std::string newer = text;
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
  using Outcome = BrowserPage::ImportOutcome;
  struct Case {
    const char* what;
    std::string text;
    Outcome::Refusal refusal;
  } cases[] = {
      {"damaged", damaged, Outcome::Refusal::Damaged},
      {"newer", newer, Outcome::Refusal::Version},
      {"a picture", "\x89PNG\r\n", Outcome::Refusal::Foreign},
  };
  const std::string path = (dir / "chosen.save").string();
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary) << c.text;
    const Outcome refused = BrowserPage::Import(path);
    EXPECT_EQ(refused.result, Outcome::Result::Refused) << c.what;
    EXPECT_EQ(refused.refusal, c.refusal) << c.what << ": " << refused.detail;
    EXPECT_EQ(Store::GetInt("Wood"), 5) << c.what;
  }
  std::ofstream(path, std::ios::binary) << text;
  const Outcome imported = BrowserPage::Import(path);
  EXPECT_EQ(imported.result, Outcome::Result::Imported) << imported.detail;
  EXPECT_FALSE(imported.kept.empty());
  EXPECT_EQ(Store::GetInt("Wood"), 300);
  BrowserPage::Connect({});
  session.Shutdown();
  std::filesystem::remove_all(dir);
}

}  // namespace
