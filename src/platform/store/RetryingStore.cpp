#include "platform/store/RetryingStore.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"

namespace fv {

RetryingStore::RetryingStore(std::unique_ptr<KeyValueStore> backend)
    : backend_(std::move(backend)) {}

RetryingStore::~RetryingStore() {
  if (pending_.empty()) return;
  backend_->WaitForLocks(true);
  if (Retry().ok()) return;
  // The player was told on screen all along; the log keeps what was lost for a bug report.
  Log::Error("store: {} changes could not be saved before the game closed: {} ({})",
             pending_.size(), StoreFaultText(fault_.fault), fault_.detail);
}

StoreWriteResult RetryingStore::SetInt(const std::string& key, int32_t value) {
  return Write({Pending::Kind::Set, key, value});
}

StoreWriteResult RetryingStore::SetString(const std::string& key, const std::string& value) {
  return Write({Pending::Kind::Set, key, value});
}

StoreWriteResult RetryingStore::DeleteKey(const std::string& key) {
  return Write({Pending::Kind::Delete, key, {}});
}

StoreWriteResult RetryingStore::DeleteAll() {
  return Write({Pending::Kind::DeleteAll, {}, {}});
}

StoreWriteResult RetryingStore::Write(Pending op) {
  // Once the disk refused, later writes queue behind the kept ones rather than overtake them,
  // and do not touch the disk until the next retry: a locked file would stall every frame.
  if (!pending_.empty()) {
    Keep(std::move(op));
    return fault_;
  }
  StoreWriteResult result = Apply(op);
  if (!result.ok()) {
    Keep(std::move(op));
    NoteFault(result);
  }
  return result;
}

StoreWriteResult RetryingStore::Apply(const Pending& op) {
  switch (op.kind) {
    case Pending::Kind::Set:
      if (const int32_t* i = std::get_if<int32_t>(&op.value)) return backend_->SetInt(op.key, *i);
      return backend_->SetString(op.key, std::get<std::string>(op.value));
    case Pending::Kind::Delete:
      return backend_->DeleteKey(op.key);
    case Pending::Kind::DeleteAll:
      return backend_->DeleteAll();
  }
  return {};
}

void RetryingStore::Keep(Pending op) {
  // Only the newest state of a key matters, and a delete of everything makes every earlier
  // write moot, so the queue stays as small as the set of keys changed.
  if (op.kind == Pending::Kind::DeleteAll)
    pending_.clear();
  else
    std::erase_if(pending_, [&](const Pending& p) {
      return p.kind != Pending::Kind::DeleteAll && p.key == op.key;
    });
  pending_.push_back(std::move(op));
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
  size_t done = 0;
  StoreWriteResult result;
  for (; done < pending_.size(); ++done) {
    result = Apply(pending_[done]);
    if (!result.ok()) break;
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  if (!pending_.empty()) {
    NoteFault(result);
    return result;
  }
  if (!fault_.ok()) Log::Info("store: progress is saved again");
  fault_ = {};
  backend_->WaitForLocks(true);
  return {};
}

std::optional<StoreValue> RetryingStore::Get(const std::string& key) {
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    if (it->kind == Pending::Kind::DeleteAll) return std::nullopt;
    if (it->key != key) continue;
    if (it->kind == Pending::Kind::Delete) return std::nullopt;
    return it->value;
  }
  return backend_->Get(key);
}

bool RetryingStore::HasKey(const std::string& key) {
  if (pending_.empty()) return backend_->HasKey(key);
  return Get(key).has_value();
}

std::vector<StoreEntry> RetryingStore::Entries() {
  if (pending_.empty()) return backend_->Entries();
  std::map<std::string, StoreValue> merged;
  const bool clearedFirst = pending_.front().kind == Pending::Kind::DeleteAll;
  if (!clearedFirst)
    for (StoreEntry& e : backend_->Entries()) merged[e.key] = std::move(e.value);
  for (const Pending& p : pending_) {
    if (p.kind == Pending::Kind::Set)
      merged[p.key] = p.value;
    else if (p.kind == Pending::Kind::Delete)
      merged.erase(p.key);
  }
  std::vector<StoreEntry> out;
  out.reserve(merged.size());
  for (auto& [key, value] : merged) out.push_back({key, std::move(value)});
  return out;
}

}  // namespace fv
