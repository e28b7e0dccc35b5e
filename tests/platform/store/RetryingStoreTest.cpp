#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/RetryingStore.h"
#include "support/FaultyStore.h"

using namespace fv;

namespace {

struct RetryingStoreTest : ::testing::Test {
  void SetUp() override {
    auto owned = std::make_unique<test::FaultyStore>();
    disk = owned.get();
    store = std::make_unique<RetryingStore>(std::move(owned));
    Log::StartCapture();
  }
  void TearDown() override { Log::StopCapture(); }
  test::FaultyStore* disk = nullptr;
  std::unique_ptr<RetryingStore> store;
};

// A refused write reports its fault, the game still reads its change, and the change reaches the
// disk on the first retry after the disk takes writes again, with later changes in their order.
TEST_F(RetryingStoreTest, ARefusedWriteIsKeptReadAndRetriedUntilItLands) {
  store->SetInt("Wood", 10);
  disk->fault = StoreFault::DiskFull;
  const StoreWriteResult refused = store->SetInt("Wood", 300);
  EXPECT_EQ(refused.fault, StoreFault::DiskFull);
  EXPECT_EQ(store->fault().fault, StoreFault::DiskFull);
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "the disk is full"));

  // Later writes queue without touching the disk, and still say they were not saved.
  const int triesBefore = disk->refused;
  EXPECT_FALSE(store->SetString("Note", "kept").ok());
  EXPECT_FALSE(store->DeleteKey("Stone").ok());
  EXPECT_EQ(disk->refused, triesBefore);
  EXPECT_EQ(store->GetInt("Wood"), 300);
  EXPECT_EQ(store->GetString("Note"), "kept");
  EXPECT_EQ(disk->disk.GetInt("Wood"), 10);
  ASSERT_EQ(store->Entries().size(), 2u);

  // Retries are paced by play time and fail while the fault lasts.
  store->Tick(RetryingStore::kRetrySeconds * 0.5);
  EXPECT_EQ(disk->refused, triesBefore);
  store->Tick(RetryingStore::kRetrySeconds * 0.5);
  EXPECT_GT(disk->refused, triesBefore);
  EXPECT_EQ(store->pendingCount(), 3u);

  disk->fault = StoreFault::None;
  store->Tick(RetryingStore::kRetrySeconds);
  EXPECT_TRUE(store->fault().ok());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_EQ(disk->disk.GetInt("Wood"), 300);
  EXPECT_EQ(disk->disk.GetString("Note"), "kept");
  EXPECT_TRUE(store->SetInt("Meat", 1).ok());
}

// A locked store is retried without waiting for the lock, so a frame never stalls on it.
TEST_F(RetryingStoreTest, RetriesOfALockedStoreDoNotWaitForTheLock) {
  disk->fault = StoreFault::Locked;
  store->SetInt("Wood", 1);
  EXPECT_FALSE(disk->waitsForLocks);
  disk->fault = StoreFault::None;
  EXPECT_TRUE(store->Retry().ok());
  EXPECT_TRUE(disk->waitsForLocks);
}

// Deletes kept in memory hide the disk's value; a kept delete-all hides every key on the disk.
TEST_F(RetryingStoreTest, KeptDeletesHideWhatTheDiskStillHolds) {
  store->SetInt("Wood", 5);
  store->SetInt("Stone", 6);
  disk->fault = StoreFault::ReadOnly;
  store->DeleteKey("Wood");
  EXPECT_FALSE(store->HasKey("Wood"));
  EXPECT_EQ(store->GetInt("Stone"), 6);
  store->DeleteAll();
  store->SetInt("Meat", 7);
  EXPECT_FALSE(store->HasKey("Stone"));
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].key, "Meat");
  disk->fault = StoreFault::None;
  store->Retry();
  EXPECT_EQ(disk->disk.Entries().size(), 1u);
  EXPECT_EQ(disk->disk.GetInt("Meat"), 7);
}

// An action's writes are read back at once but reach the disk only when it ends, together;
// nested actions join the outermost one.
TEST_F(RetryingStoreTest, AnActionReachesTheDiskWholeWhenItEnds) {
  store->SetInt("Fish", 5);
  const int before = disk->writes;
  const int appliesBefore = disk->applies;
  store->BeginAction();
  store->SetInt("Fish", 3);
  store->BeginAction();
  store->SetInt("RoastFish", 1);
  store->DeleteKey("RandomSacrifice");
  EXPECT_TRUE(store->EndAction().ok());
  EXPECT_EQ(store->GetInt("Fish"), 3);
  EXPECT_EQ(store->GetInt("RoastFish"), 1);
  ASSERT_EQ(store->Entries().size(), 2u);
  EXPECT_EQ(disk->disk.GetInt("Fish"), 5) << "nothing written while the action is open";
  EXPECT_EQ(disk->writes, before);
  EXPECT_TRUE(store->EndAction().ok());
  EXPECT_FALSE(store->InAction());
  EXPECT_EQ(disk->disk.GetInt("Fish"), 3);
  EXPECT_EQ(disk->disk.GetInt("RoastFish"), 1);
  EXPECT_EQ(disk->applies, appliesBefore + 1) << "one transaction";
}

// A refused action is kept whole: the retry writes all of it or none of it, and the writes of
// an action made while the disk still refuses queue behind it in one piece too.
TEST_F(RetryingStoreTest, ARefusedActionIsKeptAndRetriedWhole) {
  disk->fault = StoreFault::DiskFull;
  store->BeginAction();
  store->SetInt("Meat", 900);
  store->SetInt("BuffType", 2);
  EXPECT_EQ(store->EndAction().fault, StoreFault::DiskFull);
  EXPECT_EQ(store->pendingCount(), 2u);
  EXPECT_EQ(store->GetInt("BuffType"), 2);
  store->BeginAction();
  store->SetInt("Meat", 800);
  EXPECT_FALSE(store->EndAction().ok());
  EXPECT_EQ(store->pendingCount(), 2u) << "only the newest Meat is kept";
  disk->fault = StoreFault::None;
  EXPECT_TRUE(store->Retry().ok());
  EXPECT_EQ(disk->disk.GetInt("Meat"), 800);
  EXPECT_EQ(disk->disk.GetInt("BuffType"), 2);
}

// Closing tries once more; what still cannot be written is named in the log, not dropped in
// silence.
TEST_F(RetryingStoreTest, ClosingTriesOnceMoreAndLogsWhatIsLost) {
  disk->fault = StoreFault::DiskFull;
  store->SetInt("Wood", 1);
  store.reset();
  EXPECT_TRUE(Log::CapturedContains(LogLevel::Error, "1 changes could not be saved"));
}

}  // namespace
