#pragma once
// The persistent key-value store every module keeps its state in, and what it holds.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fv {

// A stored value: a 32-bit integer or a text. A key holds exactly one of them.
using StoreValue = std::variant<int32_t, std::string>;

// Which of the two kinds a key holds.
enum class StoreKind { Int, Text };

// One key with its value, as listed by Entries() (for `store dump` and tests).
struct StoreEntry {
  std::string key;
  StoreValue value;
  StoreKind Kind() const { return value.index() == 0 ? StoreKind::Int : StoreKind::Text; }
  bool operator==(const StoreEntry&) const = default;
};

// Why a write did not reach the disk: the player is told which, since each asks something
// different of them (free space, close the other program, fix the folder's rights).
enum class StoreFault { None, DiskFull, Locked, ReadOnly, Failed };

// The outcome of one write. `detail` is the backend's own words, for the log and the command
// line.
struct StoreWriteResult {
  StoreFault fault = StoreFault::None;
  std::string detail;
  bool ok() const { return fault == StoreFault::None; }
};

// A short phrase for a fault, for messages on the command line and in the log.
const char* StoreFaultText(StoreFault fault);

// One change asked of the store: a value, a delete of one key, or a delete of every key.
struct StoreChange {
  enum class Kind { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::string key;
  StoreValue value;
};

// The store interface. Backends implement the raw value access; the typed getters, which must
// never crash on a value of the other kind, are shared here.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Stores an integer under `key`, replacing whatever the key held. A write that did not
  // reach the disk says why; it never passes for saved.
  virtual StoreWriteResult SetInt(const std::string& key, int32_t value) = 0;
  // Stores a text under `key`, replacing whatever the key held.
  virtual StoreWriteResult SetString(const std::string& key, const std::string& value) = 0;
  // The raw value of `key`, or nothing when the key is absent.
  virtual std::optional<StoreValue> Get(const std::string& key) = 0;
  // Whether `key` holds a value.
  virtual bool HasKey(const std::string& key) = 0;
  // Removes `key`; absent keys are fine.
  virtual StoreWriteResult DeleteKey(const std::string& key) = 0;
  // Removes every key.
  virtual StoreWriteResult DeleteAll() = 0;
  // Every key with its value, sorted by key.
  virtual std::vector<StoreEntry> Entries() = 0;
  // Makes every change of `changes`, in their order, or none of them: one player action reaches
  // the disk whole or not at all, whenever the process dies. This default makes them one by one
  // and stops at the first refusal, which is all a store without a file can do.
  virtual StoreWriteResult ApplyAll(const std::vector<StoreChange>& changes);
  // While false, a write that meets a lock held by another process fails at once instead of
  // waiting for it: retries of a locked store must not freeze the frame.
  virtual void WaitForLocks(bool /*wait*/) {}
  // Whether the store lives in a file (a memory store has nothing to copy or to lose).
  virtual bool HasFile() const { return false; }
  // Writes one consistent copy of every key to `fileName` beside the store's own file,
  // replacing an earlier copy of that name. False with the reason when the copy could not be
  // made, and for a store that keeps no file.
  virtual bool CopyBeside(const std::string& /*fileName*/, std::string* error) {
    if (error) *error = "this store keeps no file";
    return false;
  }

  // The integer of `key`; `def` when absent or when it holds a text that is no integer (the
  // latter also warns, since it means another module wrote the key differently).
  int32_t GetInt(const std::string& key, int32_t def = 0);
  // The text of `key`; an integer reads as its decimal text; `def` when absent.
  std::string GetString(const std::string& key, const std::string& def = "");
};

// Parses a whole text as a 32-bit decimal integer (optional sign, nothing else around it).
std::optional<int32_t> ParseInt32(const std::string& text);

}  // namespace fv
