#pragma once
// A store that never lets a refused write pass for saved, and never drops it either.

#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace fv {

// Wraps the store on disk. A write the disk refuses (full, locked, read-only) is kept in memory
// and every read sees it, so the game plays on with the player's real state; the kept writes go
// to the disk, in their order and in one transaction, on the next retry that succeeds. Until
// then each write reports the fault, and fault() tells the banner what to say.
//
// Between BeginAction and the matching EndAction the writes are gathered instead and reach the
// disk together when the outermost action ends, so a player's action is never half saved.
class RetryingStore : public KeyValueStore {
 public:
  // How long the game plays between two tries of a refused write, in seconds.
  static constexpr double kRetrySeconds = 1.0;

  explicit RetryingStore(std::unique_ptr<KeyValueStore> backend);
  // Ends an action still open, then tries the kept writes a last time; what still cannot be
  // written is named in the log.
  ~RetryingStore() override;
  RetryingStore(const RetryingStore&) = delete;
  RetryingStore& operator=(const RetryingStore&) = delete;

  // Inside an action these report the fault of writes already kept (None when there is none):
  // whether the action itself reaches the disk is known when it ends.
  StoreWriteResult SetInt(const std::string& key, int32_t value) override;
  StoreWriteResult SetString(const std::string& key, const std::string& value) override;
  std::optional<StoreValue> Get(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  StoreWriteResult DeleteKey(const std::string& key) override;
  StoreWriteResult DeleteAll() override;
  std::vector<StoreEntry> Entries() override;
  StoreWriteResult ApplyAll(const std::vector<StoreChange>& changes) override;
  // The file and its copy are the backend's; writes still kept in memory are not in a copy.
  bool HasFile() const override { return backend_->HasFile(); }
  bool CopyBeside(const std::string& fileName, std::string* error) override {
    return backend_->CopyBeside(fileName, error);
  }

  // Opens an action; actions nest, and only the outermost one's end writes.
  void BeginAction() { ++actionDepth_; }
  // Closes an action; the outermost writes everything gathered as one transaction (or keeps it
  // all for the retries when the disk refuses). Gives the outcome of that write.
  StoreWriteResult EndAction();
  // Whether an action is open.
  bool InAction() const { return actionDepth_ > 0; }

  // Counts play time and retries the kept writes every kRetrySeconds.
  void Tick(double seconds);
  // Tries the kept writes now, all in one transaction.
  StoreWriteResult Retry();
  // The fault of the newest refused write while any is kept; None once all reached the disk.
  const StoreWriteResult& fault() const { return fault_; }
  // Writes kept in memory, waiting for the disk.
  size_t pendingCount() const { return pending_.size(); }
  KeyValueStore& backend() { return *backend_; }

 private:
  StoreWriteResult Write(StoreChange change);
  // Writes `changes` at once, or keeps them all when the disk refuses.
  StoreWriteResult Send(std::vector<StoreChange> changes);
  static void Keep(std::vector<StoreChange>& list, StoreChange change);
  void NoteFault(const StoreWriteResult& result);

  std::unique_ptr<KeyValueStore> backend_;
  std::vector<StoreChange> pending_;
  // The open action's changes, not yet sent.
  std::vector<StoreChange> action_;
  int actionDepth_ = 0;
  StoreWriteResult fault_;
  double sinceRetry_ = 0;
};

}  // namespace fv
