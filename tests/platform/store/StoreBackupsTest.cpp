#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
