#include "platform/store/RetryingStore.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"

namespace fv {
namespace {

using Kind = StoreChange::Kind;

// What `list` says of `key`, newest change first: a value, "absent" (a delete), or nothing
// when the list does not touch the key and the layer below decides.
std::optional<std::optional<StoreValue>> Lookup(const std::vector<StoreChange>& list,
                                                const std::string& key) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (it->kind == Kind::DeleteAll) return std::optional<StoreValue>();
    if (it->key != key) continue;
    if (it->kind == Kind::Delete) return std::optional<StoreValue>();
    return std::optional<StoreValue>(it->value);
  }
  return std::nullopt;
}

void Replay(std::map<std::string, StoreValue>& merged, const std::vector<StoreChange>& list) {
  for (const StoreChange& c : list) {
    if (c.kind == Kind::DeleteAll)
      merged.clear();
    else if (c.kind == Kind::Set)
      merged[c.key] = c.value;
    else
      merged.erase(c.key);
  }
}

}  // namespace

RetryingStore::RetryingStore(std::unique_ptr<KeyValueStore> backend)
    : backend_(std::move(backend)) {}

RetryingStore::~RetryingStore() {
  if (actionDepth_ > 0) {
    actionDepth_ = 1;
    EndAction();
  }
  if (pending_.empty()) return;
  backend_->WaitForLocks(true);
  if (Retry().ok()) return;
  // The player was told on screen all along; the log keeps what was lost for a bug report.
  Log::Error("store: {} changes could not be saved before the game closed: {} ({})",
             pending_.size(), StoreFaultText(fault_.fault), fault_.detail);
}

StoreWriteResult RetryingStore::SetInt(const std::string& key, int32_t value) {
  return Write({Kind::Set, key, value});
}

StoreWriteResult RetryingStore::SetString(const std::string& key, const std::string& value) {
  return Write({Kind::Set, key, value});
}

StoreWriteResult RetryingStore::DeleteKey(const std::string& key) {
  return Write({Kind::Delete, key, {}});
}

StoreWriteResult RetryingStore::DeleteAll() {
  return Write({Kind::DeleteAll, {}, {}});
}

StoreWriteResult RetryingStore::ApplyAll(const std::vector<StoreChange>& changes) {
  if (actionDepth_ > 0) {
    for (const StoreChange& c : changes) Keep(action_, c);
    return fault_;
  }
  return Send(changes);
}

StoreWriteResult RetryingStore::Write(StoreChange change) {
  if (actionDepth_ > 0) {
    Keep(action_, std::move(change));
    return fault_;
  }
  return Send({std::move(change)});
}

StoreWriteResult RetryingStore::EndAction() {
  if (actionDepth_ == 0) return fault_;
  if (--actionDepth_ > 0 || action_.empty()) return fault_;
  std::vector<StoreChange> changes = std::move(action_);
  action_.clear();
  return Send(std::move(changes));
}

StoreWriteResult RetryingStore::Send(std::vector<StoreChange> changes) {
  // Once the disk refused, later writes queue behind the kept ones rather than overtake them,
  // and do not touch the disk until the next retry: a locked file would stall every frame.
  if (!pending_.empty()) {
    for (StoreChange& c : changes) Keep(pending_, std::move(c));
    return fault_;
  }
  StoreWriteResult result = backend_->ApplyAll(changes);
  if (!result.ok()) {
    for (StoreChange& c : changes) Keep(pending_, std::move(c));
    NoteFault(result);
  }
  return result;
}

void RetryingStore::Keep(std::vector<StoreChange>& list, StoreChange change) {
  // Only the newest state of a key matters, and a delete of everything makes every earlier
  // write moot, so a list stays as small as the set of keys changed.
  if (change.kind == Kind::DeleteAll)
    list.clear();
  else
    std::erase_if(list, [&](const StoreChange& c) {
      return c.kind != Kind::DeleteAll && c.key == change.key;
    });
  list.push_back(std::move(change));
}

void RetryingStore::NoteFault(const StoreWriteResult& result) {
  if (result.fault != fault_.fault)
    Log::Error("store: progress cannot be saved: {} ({}); the game keeps it and retries",
               StoreFaultText(result.fault), result.detail);
  fault_ = result;
  backend_->WaitForLocks(false);
}

void RetryingStore::Tick(double seconds) {
  if (pending_.empty()) return;
  sinceRetry_ += seconds;
  if (sinceRetry_ < kRetrySeconds) return;
  sinceRetry_ = 0;
  Retry();
}

StoreWriteResult RetryingStore::Retry() {
  if (pending_.empty()) return {};
  // All at once: the kept writes hold whole actions, which must not land in halves either.
  StoreWriteResult result = backend_->ApplyAll(pending_);
  if (!result.ok()) {
    NoteFault(result);
    return result;
  }
  pending_.clear();
  if (!fault_.ok()) Log::Info("store: progress is saved again");
  fault_ = {};
  backend_->WaitForLocks(true);
  return {};
}

std::optional<StoreValue> RetryingStore::Get(const std::string& key) {
  if (auto v = Lookup(action_, key)) return *v;
  if (auto v = Lookup(pending_, key)) return *v;
  return backend_->Get(key);
}

bool RetryingStore::HasKey(const std::string& key) {
  if (pending_.empty() && action_.empty()) return backend_->HasKey(key);
  return Get(key).has_value();
}

std::vector<StoreEntry> RetryingStore::Entries() {
  if (pending_.empty() && action_.empty()) return backend_->Entries();
  std::map<std::string, StoreValue> merged;
  for (StoreEntry& e : backend_->Entries()) merged[e.key] = std::move(e.value);
  Replay(merged, pending_);
  Replay(merged, action_);
  std::vector<StoreEntry> out;
  out.reserve(merged.size());
  for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
  return out;
}

}  // namespace fv
