#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/SmallDisk.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(SqliteStoreTest, KeepsKeysAcrossReopenInAPrivateFile) {
  test::TempFolder tmp;
  const std::string folder = tmp / "nested/data";  // the folder does not exist yet
  {
    SqliteOpenResult r = SqliteStore::Open(folder);
    ASSERT_TRUE(r) << r.error;
    r.store->SetInt("Wood", 40);
    r.store->SetString("LanguageType", "Portuguese");
  }
  struct stat st {};
  ASSERT_EQ(stat((folder + "/store.sqlite").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);

  SqliteOpenResult again = SqliteStore::Open(folder);
  ASSERT_TRUE(again) << again.error;
  EXPECT_TRUE(again.movedAside.empty());
  EXPECT_EQ(again.store->GetInt("Wood"), 40);
  EXPECT_EQ(again.store->GetString("LanguageType"), "Portuguese");
}

// Garbage, a file cut short and a database of the wrong shape are all moved aside intact and
// replaced by an empty store; the log says where the old file went.
TEST(SqliteStoreTest, DamagedFileIsMovedAsideAndTheGameStartsEmpty) {
  auto truncatedStore = [](const std::string& folder) {
    {
      SqliteOpenResult r = SqliteStore::Open(folder);
      for (int i = 0; i < 2000; ++i)
        r.store->SetString("key" + std::to_string(i), std::string(100, 'x'));
    }  // closing checkpoints the journal into the main file
    const std::string path = folder + "/store.sqlite";
    fs::resize_file(path, fs::file_size(path) / 2);
  };
  auto foreignTable = [](const std::string& folder) {
    // A sound database, but its kv table has a shape this code cannot read or write.
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/store.sqlite").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(a); INSERT INTO kv VALUES(1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  };

  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    bool withJournal = false;
  } cases[] = {
      {"garbage",
       [](const std::string& f) { WriteFile(f + "/store.sqlite", std::string(5000, '\x5a')); },
       true},
      {"text file", [](const std::string& f) { WriteFile(f + "/store.sqlite", "Meat=5\n"); }, true},
      {"truncated", truncatedStore},
      {"foreign table", foreignTable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder tmp;
    c.damage(tmp.path);
    // A journal left beside the damaged file must not be replayed into the fresh store.
    if (c.withJournal) WriteFile(tmp / "store.sqlite-wal", "stale journal");
    const std::string before = ReadFile(tmp / "store.sqlite");

    Log::StartCapture();
    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.store->Entries().empty());
    r.store->SetInt("Meat", 1);
    EXPECT_EQ(r.store->GetInt("Meat"), 1);

    ASSERT_FALSE(r.movedAside.empty());
    const std::string asideName = fs::path(r.movedAside).filename();
    EXPECT_TRUE(std::regex_match(asideName, std::regex(R"(store\.damaged-\d{8}-\d{6}\.sqlite)")))
        << asideName;
    EXPECT_TRUE(ReadFile(r.movedAside) == before) << "the damaged file was altered";
    if (c.withJournal) {
      EXPECT_EQ(ReadFile(r.movedAside + "-wal"), "stale journal");
    }
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "was damaged"));
    EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, r.movedAside));
    Log::StopCapture();
  }
}

TEST(SqliteStoreTest, SecondDamageInTheSameSecondKeepsBothFiles) {
  test::TempFolder tmp;
  for (int i = 0; i < 2; ++i) {
    WriteFile(tmp / "store.sqlite", "damage " + std::to_string(i) + std::string(600, '!'));
    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
  }
  int aside = 0;
  for (const std::string& n : Names(tmp.path))
    aside += n.rfind("store.damaged-", 0) == 0 && n.ends_with(".sqlite");
  EXPECT_EQ(aside, 2);
}

TEST(SqliteStoreTest, UnusableFolderOrFileGivesAnErrorText) {
  test::TempFolder tmp;
  WriteFile(tmp / "plain-file", "x");
  fs::create_directory(tmp / "dir-as-store");
  fs::create_directory(tmp / "dir-as-store/store.sqlite");

  struct Case {
    std::string folder;
    const char* fragment;
  } cases[] = {
      {tmp / "plain-file/data", "cannot create the data folder"},
      {tmp / "plain-file", "not a folder"},
      {tmp / "dir-as-store", "store.sqlite"},
  };
  for (const Case& c : cases) {
    SqliteOpenResult r = SqliteStore::Open(c.folder);
    EXPECT_FALSE(r) << c.folder;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
  // Nothing that was in the way was moved or removed.
  EXPECT_TRUE(fs::is_directory(tmp / "dir-as-store/store.sqlite"));
  EXPECT_EQ(Names(tmp / "dir-as-store").size(), 1u);
}

// Every write the disk refuses says so, with the reason the player is shown; nothing refused
// reads back as saved after a reopen.
TEST(SqliteStoreTest, RefusedWritesReportTheirFault) {
  test::SmallDisk disk;
  if (!disk.unavailable.empty()) GTEST_SKIP() << disk.unavailable;
  const std::string folder = disk / "data";
  {
    SqliteOpenResult r = SqliteStore::Open(folder);
    ASSERT_TRUE(r) << r.error;
    ASSERT_TRUE(r.store->SetInt("Wood", 1).ok());
    StoreWriteResult full;
    int i = 0;
    for (; i < 1000 && full.ok(); ++i)
      full = r.store->SetString("key" + std::to_string(i), std::string(4000, 'x'));
    EXPECT_EQ(full.fault, StoreFault::DiskFull) << full.detail;
    EXPECT_FALSE(r.store->HasKey("key" + std::to_string(i - 1)));
  }
  SqliteOpenResult again = SqliteStore::OpenReadOnly(folder);
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(again.store->GetInt("Wood"), 1);
  const StoreWriteResult ro = again.store->SetInt("Wood", 2);
  EXPECT_EQ(ro.fault, StoreFault::ReadOnly) << ro.detail;
}

// Another program holding the write lock: the write fails as locked within the short wait, and
// at once when told not to wait.
TEST(SqliteStoreTest, AWriteLockHeldElsewhereFailsAsLocked) {
  test::TempFolder tmp;
  SqliteOpenResult r = SqliteStore::Open(tmp.path);
  ASSERT_TRUE(r) << r.error;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((tmp / "store.sqlite").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_EQ(r.store->SetInt("Wood", 1).fault, StoreFault::Locked);
  r.store->WaitForLocks(false);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(r.store->SetInt("Wood", 1).fault, StoreFault::Locked);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(r.store->SetInt("Wood", 1).ok());
}

// Another tool may write a 64-bit integer: it reads as out of range (the default, with a
// warning), never as the number cut to 32 bits.
TEST(SqliteStoreTest, AnIntegerBeyond32BitsReadsAsTheDefaultWithAWarning) {
  test::TempFolder tmp;
  ASSERT_TRUE(SqliteStore::Open(tmp.path));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((tmp / "store.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "INSERT INTO kv VALUES('Wood', 4294967296), ('Stone', -2147483648)", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  SqliteOpenResult r = SqliteStore::Open(tmp.path);
  ASSERT_TRUE(r) << r.error;
  Log::StartCapture();
  EXPECT_EQ(r.store->GetInt("Wood", 7), 7);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Warning, "beyond a 32-bit integer"));
  EXPECT_EQ(r.store->GetString("Wood"), "4294967296");
  EXPECT_EQ(r.store->GetInt("Stone", 7), -2147483648);
  Log::StopCapture();
}

// A store in a read-only folder can still be looked at, though its journal files cannot be
// made there.
TEST(SqliteStoreTest, AStoreInAReadOnlyFolderCanBeRead) {
  test::SmallDisk disk;
  if (!disk.unavailable.empty()) GTEST_SKIP() << disk.unavailable;
  {
    SqliteOpenResult r = SqliteStore::Open(disk.path);
    ASSERT_TRUE(r) << r.error;
    r.store->SetInt("Wood", 7);
  }
  ASSERT_TRUE(disk.SetReadOnly(true));
  SqliteOpenResult r = SqliteStore::OpenReadOnly(disk.path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.store->GetInt("Wood"), 7);
  EXPECT_EQ(r.store->SetInt("Wood", 8).fault, StoreFault::ReadOnly);
  r.store.reset();
  EXPECT_TRUE(disk.SetReadOnly(false));
}

TEST(SqliteStoreTest, CopyBesideHoldsEveryCommittedKeyAndReplacesTheLastCopy) {
  test::TempFolder tmp;
  auto copyKeys = [&] {
    // The copy is opened as a store of its own, the way a player would put it back by hand.
    fs::create_directories(tmp / "restored");
    fs::copy_file(tmp / "copy.sqlite", tmp / "restored/store.sqlite",
                  fs::copy_options::overwrite_existing);
    SqliteOpenResult r = SqliteStore::Open(tmp / "restored");
    EXPECT_TRUE(r) << r.error;
    return r.store->Entries().size();
  };
  {
    SqliteOpenResult r = SqliteStore::Open(tmp.path);
    ASSERT_TRUE(r) << r.error;
    for (int i = 0; i < 50; ++i) r.store->SetInt("Key" + std::to_string(i), i);
    // Still open, so the keys sit in the write-ahead log rather than the main file.
    ASSERT_TRUE(fs::exists(tmp / "store.sqlite-wal"));
    std::string error;
    ASSERT_TRUE(r.store->CopyBeside("copy.sqlite", &error)) << error;
    EXPECT_EQ(copyKeys(), 50u);
    r.store->DeleteAll();
    r.store->SetInt("Only", 1);
    ASSERT_TRUE(r.store->CopyBeside("copy.sqlite", &error)) << error;
    EXPECT_EQ(copyKeys(), 1u);
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "copy.sqlite").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A copy that cannot be written says why and leaves no half file behind.
    fs::create_directory(tmp / "blocked.sqlite.partial");
    fs::create_directory(tmp / "blocked.sqlite.partial/x");
    EXPECT_FALSE(r.store->CopyBeside("blocked.sqlite", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(tmp / "blocked.sqlite"));
  }
}

}  // namespace
