#pragma once
// A store that never lets a refused write pass for saved, and never drops it either.

#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace fv {

// Wraps the store on disk. A write the disk refuses (full, locked, read-only) is kept in memory
// and every read sees it, so the game plays on with the player's real state; the kept writes go
// to the disk, in their order, on the next retry that succeeds. Until then each write reports
// the fault, and fault() tells the banner what to say.
class RetryingStore : public KeyValueStore {
 public:
  // How long the game plays between two tries of a refused write, in seconds.
  static constexpr double kRetrySeconds = 1.0;

  explicit RetryingStore(std::unique_ptr<KeyValueStore> backend);
  // Tries the kept writes a last time; what still cannot be written is named in the log.
  ~RetryingStore() override;
  RetryingStore(const RetryingStore&) = delete;
  RetryingStore& operator=(const RetryingStore&) = delete;

  StoreWriteResult SetInt(const std::string& key, int32_t value) override;
  StoreWriteResult SetString(const std::string& key, const std::string& value) override;
  std::optional<StoreValue> Get(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  StoreWriteResult DeleteKey(const std::string& key) override;
  StoreWriteResult DeleteAll() override;
  std::vector<StoreEntry> Entries() override;
  // The file and its copy are the backend's; writes still kept in memory are not in a copy.
  bool HasFile() const override { return backend_->HasFile(); }
  bool CopyBeside(const std::string& fileName, std::string* error) override {
    return backend_->CopyBeside(fileName, error);
  }

  // Counts play time and retries the kept writes every kRetrySeconds.
  void Tick(double seconds);
  // Tries the kept writes now, in order; the first refusal stops the try.
  StoreWriteResult Retry();
  // The fault of the newest refused write while any is kept; None once all reached the disk.
  const StoreWriteResult& fault() const { return fault_; }
  // Writes kept in memory, waiting for the disk.
  size_t pendingCount() const { return pending_.size(); }
  KeyValueStore& backend() { return *backend_; }

 private:
  // One kept write: a value, a delete of one key, or a delete of every key.
  struct Pending {
    enum class Kind { Set, Delete, DeleteAll };
    Kind kind;
    std::string key;
    StoreValue value;
  };
  StoreWriteResult Write(Pending op);
  StoreWriteResult Apply(const Pending& op);
  void Keep(Pending op);
  void NoteFault(const StoreWriteResult& result);

  std::unique_ptr<KeyValueStore> backend_;
  std::vector<Pending> pending_;
  StoreWriteResult fault_;
  double sinceRetry_ = 0;
};

}  // namespace fv
