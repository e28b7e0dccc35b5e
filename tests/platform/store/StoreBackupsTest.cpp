#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreBackups.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

// Backups are whole copies under names that sort by age, and only the five newest stay.
TEST(StoreBackupsTest, KeepsTheFiveNewestWholeCopies) {
  test::TempFolder tmp;
  SqliteOpenResult r = SqliteStore::Open(tmp.path);
  ASSERT_TRUE(r) << r.error;
  for (int i = 0; i < 7; ++i) {
    r.store->SetInt("Wood", i);
    ASSERT_EQ(r.store->Backup(tmp.path), std::nullopt);
  }
  const std::vector<std::string> names = StoreBackups::List(tmp.path);
  ASSERT_EQ(names.size(), StoreBackups::kKept);
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(tmp / "backups")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, StoreBackups::kKept) << "no partial copy is left behind";
  // The newest holds the newest value.
  fs::path copy = fs::path(tmp.path) / "backups" / names.back();
  test::TempFolder look;
  fs::copy_file(copy, look / "store.sqlite");
  SqliteOpenResult read = SqliteStore::OpenReadOnly(look.path);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.store->GetInt("Wood"), 6);
}

// A damaged store is moved aside and the newest backup that reads whole takes its place.
TEST(StoreBackupsTest, ADamagedStoreIsReplacedByTheNewestGoodBackup) {
  test::TempFolder tmp;
  Log::StartCapture();
  {
    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
    r.store->SetInt("Wood", 300);
    ASSERT_EQ(r.store->Backup(tmp.path), std::nullopt);
    r.store->SetInt("Wood", 400);
    ASSERT_EQ(r.store->Backup(tmp.path), std::nullopt);
  }
  // The newest backup went bad too; the one before it is used.
  const std::vector<std::string> names = StoreBackups::List(tmp.path);
  ASSERT_EQ(names.size(), 2u);
  std::ofstream(fs::path(tmp.path) / "backups" / names.back(), std::ios::trunc) << "rubbish";
  std::ofstream(tmp / "store.sqlite", std::ios::trunc) << std::string(600, '!');

  SqliteOpenResult r = SqliteStore::Open(tmp.path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_FALSE(r.movedAside.empty());
  EXPECT_EQ(r.restoredFrom, names.front());
  EXPECT_EQ(r.store->GetInt("Wood"), 300);
  EXPECT_TRUE(fs::exists(r.movedAside)) << "the damaged file is kept";
  EXPECT_EQ(StoreBackups::TimeOf(names.front()).size(), 16u);
  for (const auto& e : fs::directory_iterator(tmp / "backups"))
    EXPECT_TRUE(e.path().extension() == ".sqlite") << "checking left " << e.path();
  Log::StopCapture();
}

// A missing or empty store beside backups of a village is a lost store: the newest backup that
// holds the village takes its place (an empty file is kept aside), and the starts that follow
// neither lose the village nor fill the backups with copies of nothing. Once six starts on an
// empty store left five backups of 0 keys and the village of 64 keys gone.
TEST(StoreBackupsTest, AMissingOrEmptyStoreBesideBackupsOfAVillageGetsItBack) {
  const auto village = [](const std::string& folder) {
    SqliteOpenResult r = SqliteStore::Open(folder);
    ASSERT_TRUE(r) << r.error;
    for (int k = 0; k < 64; ++k) r.store->SetInt("K" + std::to_string(k), k);
    ASSERT_EQ(r.store->Backup(folder), std::nullopt);
  };
  const auto emptied = [](const std::string& folder) {
    SqliteOpenResult r = SqliteStore::Open(folder);
    ASSERT_TRUE(r) << r.error;
    r.store->DeleteAll();
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> lose;
    bool keptAside;
  } cases[] = {
      {"missing", [](const std::string& f) { fs::remove(f + "/store.sqlite"); }, false},
      {"a file of no bytes",
       [](const std::string& f) {
         std::ofstream(f + "/store.sqlite", std::ios::trunc);
         fs::remove(f + "/store.sqlite-wal");
       },
       false},
      {"a store of no keys", emptied, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder tmp;
    Log::StartCapture();
    village(tmp.path);
    c.lose(tmp.path);
    for (int start = 0; start < 6; ++start) {
      SqliteOpenResult r = SqliteStore::Open(tmp.path);
      ASSERT_TRUE(r) << r.error;
      EXPECT_EQ(r.store->Entries().size(), 64u) << "start " << start;
      EXPECT_EQ(!r.restoredFrom.empty(), start == 0);
      EXPECT_EQ(r.wasEmpty, start == 0);
      EXPECT_EQ(!r.movedAside.empty(), start == 0 && c.keptAside);
      ASSERT_EQ(r.store->Backup(tmp.path), std::nullopt);
    }
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "the backup"));
    Log::StopCapture();
  }
  // A new game in a folder without backups is just that.
  test::TempFolder fresh;
  SqliteOpenResult r = SqliteStore::Open(fresh.path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_TRUE(r.restoredFrom.empty());
  EXPECT_EQ(r.store->Backup(fresh.path), std::nullopt);
  EXPECT_TRUE(StoreBackups::List(fresh.path).empty()) << "a store of nothing is not copied";
}

// Copies of empty stores never push out the newest copy of a village.
TEST(StoreBackupsTest, RotationKeepsTheNewestBackupOfAVillage) {
  test::TempFolder tmp, blank;
  {
    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
    r.store->SetInt("Wood", 300);
    ASSERT_EQ(r.store->Backup(tmp.path), std::nullopt);
  }
  const std::string villageCopy = StoreBackups::List(tmp.path).front();
  ASSERT_TRUE(SqliteStore::Open(blank.path));
  // Copies of an empty store, as an earlier version of the game left them, newer than it.
  for (int i = 0; i < 6; ++i)
    fs::copy_file(blank / "store.sqlite",
                  tmp / ("backups/store-29990101-00000" + std::to_string(i) + "-00.sqlite"));
  StoreBackups::Prune(tmp.path);
  const std::vector<std::string> left = StoreBackups::List(tmp.path);
  EXPECT_EQ(left.size(), StoreBackups::kKept);
  EXPECT_EQ(left.front(), villageCopy);
}

}  // namespace
