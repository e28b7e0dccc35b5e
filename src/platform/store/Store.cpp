#include "platform/store/Store.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/RetryingStore.h"

namespace fv {
namespace {

std::unique_ptr<RetryingStore>& Current() {
  static std::unique_ptr<RetryingStore> backend =
      std::make_unique<RetryingStore>(std::make_unique<MemoryStore>());
  return backend;
}

// Boolean text as the flags were always written, but forgiving about case and spaces.
std::optional<bool> ParseBool(std::string piece) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  piece.erase(piece.begin(), std::find_if(piece.begin(), piece.end(), notSpace));
  // base() of the reverse iterator points just past the last non-space character, so only the tail
  // is cut.
  piece.erase(std::find_if(piece.rbegin(), piece.rend(), notSpace).base(), piece.end());
  std::transform(piece.begin(), piece.end(), piece.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (piece == "true") return true;
  if (piece == "false") return false;
  return std::nullopt;
}

}  // namespace

void Store::Use(std::unique_ptr<KeyValueStore> backend) {
  // The old store goes first, so its last retry happens before the new one opens the file.
  Current().reset();
  // Until this assignment Current() holds null, and Backend, Fault and Tick dereference it
  // unchecked, so nothing may call into Store in between.
  Current() = std::make_unique<RetryingStore>(backend ? std::move(backend)
                                                      : std::make_unique<MemoryStore>());
}

KeyValueStore& Store::Backend() {
  return *Current();
}

const StoreWriteResult& Store::Fault() {
  return Current()->fault();
}

namespace {
struct RestoredNotice {
  std::string when;
  bool missingStore = false;
};
RestoredNotice& Restored() {
  static RestoredNotice notice;
  return notice;
}
}  // namespace

const std::string& Store::RestoredBackup() {
  return Restored().when;
}

bool Store::RestoredForMissingStore() {
  return Restored().missingStore;
}

void Store::SetRestoredBackup(std::string when, bool missingStore) {
  const bool missing = missingStore && !when.empty();
  Restored() = {std::move(when), missing};
}

void Store::Tick(double seconds) {
  Current()->Tick(seconds);
}

namespace {
// Every frame is one action: whatever a tap, a timer or a tween callback changes in it reaches
// the disk in one transaction at the frame's end, so no kill can save half of it.
const bool kFrameIsOneTransaction = Engine::AddFrameScope(
    "store", [] { Current()->BeginAction(); }, [] { Current()->EndAction(); });
}  // namespace

StoreTransaction::StoreTransaction() {
  Current()->BeginAction();
}

StoreTransaction::~StoreTransaction() {
  // A store swapped in meanwhile (a restart) has ended the old one's action already.
  Current()->EndAction();
}

// An empty list leaves an earlier value under the key standing; true does not tell whether
// SetString succeeded.
bool Store::SetBoolArray(const std::string& key, const std::vector<bool>& values) {
  if (values.empty()) return false;
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) text += '|';
    text += values[i] ? "True" : "False";
  }
  SetString(key, text);
  return true;
}

std::vector<bool> Store::GetBoolArray(const std::string& key, size_t most) {
  std::vector<bool> out;
  if (!HasKey(key)) return out;
  const std::string text = GetString(key);
  size_t start = 0;
  bool warned = false;
  while (out.size() < most) {
    size_t bar = text.find('|', start);
    std::string piece = text.substr(start, bar == std::string::npos ? bar : bar - start);
    std::optional<bool> flag = ParseBool(piece);
    if (!flag && !std::exchange(warned, true))
      Log::Warn("store key \"{}\": \"{}\" is not True or False; reading it as False",
                Log::Excerpt(key), Log::Excerpt(piece));
    out.push_back(flag.value_or(false));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

}  // namespace fv
