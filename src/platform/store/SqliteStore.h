#pragma once
// The store on disk: one SQLite file in the data folder, every change committed at once.

#include <memory>
#include <optional>
#include <string>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fv {

class SqliteStore;

// What SqliteStore::Open gives: the store, or an error text for the one line the app prints.
struct SqliteOpenResult {
  std::unique_ptr<SqliteStore> store;
  std::string error;
  // Where a damaged file was moved to before starting afresh; empty when nothing was damaged.
  std::string movedAside;
  // The backup put in place of a damaged file (a name in backups/); empty when none was.
  std::string restoredFrom;
  // A read-only open found the file damaged (and left it as it was).
  bool damaged = false;
  // The backup was put in place because the store was missing or empty, not damaged.
  bool wasEmpty = false;
  // A read-only open found no store file at all.
  bool missing = false;
  explicit operator bool() const { return store != nullptr; }
};

// Keeps every key in store.sqlite. Each set is its own committed statement, and ApplyAll one
// transaction, so a process killed at any moment keeps every change whose call returned and
// never half of an ApplyAll.
class SqliteStore : public KeyValueStore {
 public:
  // File name of the store inside the data folder.
  static constexpr const char* kFileName = "store.sqlite";
  // How long a set waits for another process holding the file before giving up, in ms. Short:
  // the game's frame waits with it, and a failed write is kept and retried anyway.
  static constexpr int kBusyTimeoutMs = 250;

  // Opens (creating when needed) the store in `folder`. A damaged file is moved aside as
  // store.damaged-<YYYYmmdd-HHMMSS>.sqlite and the newest backup that reads whole takes its
  // place, else an empty store is started. A missing or empty store beside backups of a village
  // is taken for a lost one the same way (an empty file kept as store.empty-…). A folder or
  // file that cannot be used gives an error text instead. Never throws.
  static SqliteOpenResult Open(const std::string& folder);
  // Opens the store in `folder` only to look: creates, moves and rewrites nothing. A missing
  // or damaged file gives no store, an error text and `missing` or `damaged` set. Writes to a
  // store opened this way fail as read-only.
  static SqliteOpenResult OpenReadOnly(const std::string& folder);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  StoreWriteResult SetInt(const std::string& key, int32_t value) override;
  StoreWriteResult SetString(const std::string& key, const std::string& value) override;
  std::optional<StoreValue> Get(const std::string& key) override;
  bool HasKey(const std::string& key) override;
  // Whether any key holds a value.
  bool HasAnyKey();
  StoreWriteResult DeleteKey(const std::string& key) override;
  StoreWriteResult DeleteAll() override;
  std::vector<StoreEntry> Entries() override;
  // One SQLite transaction: a kill or a refusal anywhere in it leaves the file as it was.
  StoreWriteResult ApplyAll(const std::vector<StoreChange>& changes) override;
  void WaitForLocks(bool wait) override;

  // Takes a consistent copy into backups/ of `dataFolder`, keeping the newest few. Gives an
  // error text, or nothing on success.
  std::optional<std::string> Backup(const std::string& dataFolder);
  // Through SQLite's backup, so what sits in the write-ahead log is in the copy too.
  bool CopyBeside(const std::string& fileName, std::string* error) override;
  bool HasFile() const override { return true; }

  // Full path of the open file.
  const std::string& path() const { return path_; }

 private:
  SqliteStore() = default;
  // Opens the file and prepares statements; gives the SQLite result code and fills `error`.
  int Connect(const std::string& path, bool readOnly, std::string& error, bool immutable = false);
  StoreWriteResult Run(sqlite3_stmt* stmt);
  StoreWriteResult Make(const StoreChange& change);
  // A value of the value column; a 64-bit integer that another tool wrote reads as its text,
  // so the game's integer readers fall back to their default rather than a cut-down number.
  StoreValue ColumnValue(sqlite3_stmt* stmt, int col, const char* key);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* entries_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::string path_;
};

}  // namespace fv
