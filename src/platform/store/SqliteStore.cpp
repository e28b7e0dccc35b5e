#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/StoreBackups.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value in the kind it was bound
// with: a text "12" stays a text and the kinds never blur.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Result codes that mean the file's content is bad, as opposed to the file being unreachable
// (permissions, locks, a full disk), which must never cost the player their save.
bool IsDamage(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Stamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// A name for the damaged file that overwrites nothing, even after two damages in one second.
fs::path AsideName(const fs::path& folder, const char* why = "damaged") {
  std::string stamp = Stamp();
  std::error_code ec;
  for (int n = 0;; ++n) {
    std::string name = std::string("store.") + why + "-";
    name.append(stamp);
    if (n) name.append("-").append(std::to_string(n));
    name.append(".sqlite");
    fs::path p = folder / name;
    if (!fs::exists(p, ec)) return p;
  }
}

// Makes the file user-only before SQLite sees it; SQLite gives its -wal and -shm files the
// same mode.
std::optional<std::string> CreatePrivate(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot create " + path + ": " + std::strerror(errno);
  ::close(fd);
  return std::nullopt;
}

// A file that does not even start like a database. Caught before SQLite opens it, because
// SQLite would discard a journal lying next to it when the failed connection closes.
bool LacksDatabaseHeader(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char head[sizeof kMagic] = {};
  ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  if (n == 0) return false;  // a new, empty file becomes a database on first use
  return n != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kMagic, sizeof head) != 0;
}

// Moves the store and its journals to `aside`. Each file is first linked under its new name and
// only then are the old names removed, journals before the main file: whenever the game dies
// on the way, a complete set sits under one of the two names (a set left under both is moved
// again on the next start), so no interruption parts a file from its newest changes.
std::optional<std::string> MoveAside(const std::string& path, const fs::path& aside) {
  static constexpr const char* kSides[] = {"", "-wal", "-shm", "-journal"};
  std::vector<std::string> linked;
  for (const char* suffix : kSides) {
    const std::string from = path + suffix;
    const std::string to = aside.string() + suffix;
    if (::link(from.c_str(), to.c_str()) == 0) {
      linked.push_back(from);
      continue;
    }
    if (errno == ENOENT && *suffix) continue;
    // A file system without hard links: renames, journals first, so an interrupted move at
    // least leaves no journal next to the store name for a fresh store to discard.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) {
      for (const std::string& done : linked)
        ::unlink((aside.string() + done.substr(path.size())).c_str());
      std::error_code ec;
      for (const char* side : {"-wal", "-shm", "-journal", ""}) {
        if (*side && !fs::exists(path + side, ec)) continue;
        fs::rename(path + side, aside.string() + side, ec);
        if (ec) return ec.message();
      }
      return std::nullopt;
    }
    return std::string(std::strerror(errno));
  }
  for (auto it = linked.rbegin(); it != linked.rend(); ++it) ::unlink(it->c_str());
  return std::nullopt;
}

StoreWriteResult FaultOf(sqlite3* db, int code) {
  const int primary = code & 0xff;
  const int sys = sqlite3_system_errno(db);
  StoreWriteResult r;
  r.detail = sqlite3_errmsg(db);
  if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT)
    r.fault = StoreFault::DiskFull;
  else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    r.fault = StoreFault::Locked;
  else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || sys == EROFS || sys == EACCES ||
           sys == EPERM)
    r.fault = StoreFault::ReadOnly;
  else
    r.fault = StoreFault::Failed;
  return r;
}

// Takes an empty store out of the way of a backup: a file that was there is kept beside it (it
// may be all the player has left); the one this start made, holding nothing, goes.
std::optional<std::string> SetAsideEmpty(const std::string& path, bool hadFile,
                                         const std::string& folder, SqliteOpenResult& result) {
  if (hadFile) {
    const fs::path aside = AsideName(folder, "empty");
    if (std::optional<std::string> err = MoveAside(path, aside))
      return "the store " + path + " is empty and cannot be moved aside: " + *err;
    result.movedAside = aside.string();
    return std::nullopt;
  }
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", ""}) fs::remove(path + suffix, ec);
  return std::nullopt;
}

}  // namespace

SqliteOpenResult SqliteStore::OpenReadOnly(const std::string& folder) {
  SqliteOpenResult result;
  const std::string path = (fs::path(folder) / kFileName).string();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    result.missing = true;
    result.error = "there is no saved game in " + folder;
    return result;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  std::string error;
  int code = SQLITE_NOTADB;
  if (LacksDatabaseHeader(path))
    error = "file is not a database";
  else
    code = store->Connect(path, true, error);
  if ((code & 0xff) == SQLITE_CANTOPEN) {
    // A read-only folder: a journaled store wants to create its shared-memory file beside it
    // even to read. Nothing can change the file there, so it is read as immutable instead.
    store.reset(new SqliteStore());
    error.clear();
    code = store->Connect(path, true, error, true);
  }
  if (code == SQLITE_OK) {
    result.store = std::move(store);
    return result;
  }
  result.damaged = IsDamage(code);
  result.error = result.damaged ? "the saved game " + path + " is damaged (" + error +
                                      "); start the game to move it aside"
                                : "cannot open the store " + path + ": " + error;
  return result;
}

SqliteOpenResult SqliteStore::Open(const std::string& folder) {
  SqliteOpenResult result;
  if (std::optional<std::string> err = DataFolder::Create(folder)) {
    result.error = *err;
    return result;
  }
  const std::string path = (fs::path(folder) / kFileName).string();
  std::error_code sizeError;
  // A store that is gone or was never written: made now, it would hold nothing.
  const bool hadFile = fs::file_size(path, sizeError) > 0 && !sizeError;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (std::optional<std::string> err = CreatePrivate(path)) {
      result.error = *err;
      return result;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    std::string error;
    int code = SQLITE_NOTADB;
    if (LacksDatabaseHeader(path))
      error = "file is not a database";
    else
      code = store->Connect(path, false, error);
    if (code == SQLITE_OK && attempt == 0 && !store->HasAnyKey() &&
        StoreBackups::HoldsVillage(folder)) {
      // An empty store beside copies of a village is a lost store, not a new game: treated as
      // a damaged one, so the newest copy that reads whole takes its place.
      store.reset();
      if (std::optional<std::string> problem = SetAsideEmpty(path, hadFile, folder, result)) {
        result.error = *problem;
        return result;
      }
      if (std::optional<std::string> restored = StoreBackups::RestoreNewest(folder, path)) {
        result.restoredFrom = *restored;
        result.wasEmpty = true;
        Log::Error("the store {} was {}; the backup {} was put in its place", path,
                   hadFile ? "empty" : "missing", *restored);
        continue;
      }
      // No copy reads whole after all: the empty store is a new game.
      if (std::optional<std::string> err = CreatePrivate(path)) {
        result.error = *err;
        return result;
      }
      store.reset(new SqliteStore());
      std::string again;
      if (store->Connect(path, false, again) != SQLITE_OK) {
        result.error = "cannot open the store " + path + ": " + again;
        return result;
      }
      result.store = std::move(store);
      return result;
    }
    if (code == SQLITE_OK) {
      result.store = std::move(store);
      return result;
    }
    // SQLite says "disk I/O error" when it cannot even make its journal on a full disk; the
    // player needs to hear what to free.
    const int sys = store->db_ ? sqlite3_system_errno(store->db_) : 0;
    store.reset();  // closes the file before it is moved
    if (!IsDamage(code) || attempt > 0) {
      result.error = "cannot open the store " + path + ": " + error;
      if (sys == ENOSPC || sys == EDQUOT) result.error += " (the disk is full)";
      return result;
    }
    // The player loses this state either way; keeping the file leaves a chance to rescue it.
    fs::path aside = AsideName(folder);
    if (std::optional<std::string> err = MoveAside(path, aside)) {
      result.error =
          "the store " + path + " is damaged (" + error + ") and cannot be moved aside: " + *err;
      return result;
    }
    result.movedAside = aside.string();
    if (std::optional<std::string> restored = StoreBackups::RestoreNewest(folder, path)) {
      result.restoredFrom = *restored;
      Log::Error(
          "the store {} was damaged ({}); it was moved to {} and the backup {} was put in "
          "its place",
          path, error, result.movedAside, *restored);
    } else {
      Log::Error(
          "the store {} was damaged ({}); it was moved to {} and the game starts from an "
          "empty store",
          path, error, result.movedAside);
    }
  }
  return result;
}

int SqliteStore::Connect(const std::string& path, bool readOnly, std::string& error,
                         bool immutable) {
  path_ = path;
  std::string name = path;
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  if (immutable) {
    name = "file:";
    for (char c : path) {
      if (c == '%' || c == '?' || c == '#')
        name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
      else
        name += c;
    }
    name += "?immutable=1";
    flags |= SQLITE_OPEN_URI;
  }
  int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  auto fail = [&](int c) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(c);
    return c ? c : SQLITE_ERROR;
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Garbage and truncated files only show themselves on the first read, and a truncated one
  // may read fine until a missing page: check the whole file once at start.
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (code != SQLITE_OK) return fail(code);
  code = sqlite3_step(check);
  std::string verdict;
  if (code == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(check, 0);
    verdict = t ? reinterpret_cast<const char*>(t) : "";
  }
  sqlite3_finalize(check);
  if (code != SQLITE_ROW && code != SQLITE_DONE) return fail(code);
  if (verdict != "ok") {
    error = "integrity check: " + verdict;
    return SQLITE_CORRUPT;
  }

  // A kv table of another shape is not a store we can read: treat it like damage, and find
  // out before the journal setting below rewrites the file's header.
  sqlite3_stmt* shape = nullptr;
  code = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv LIMIT 0", -1, &shape, nullptr);
  sqlite3_finalize(shape);
  bool hasTable = code == SQLITE_OK;
  if (code != SQLITE_OK) {
    std::string msg = sqlite3_errmsg(db_);
    if (msg.rfind("no such table", 0) != 0) {
      error = "unexpected table layout: " + msg;
      return SQLITE_CORRUPT;
    }
  }

  char* msg = nullptr;
  if (readOnly) {
    // A store never written has no table yet; an empty one of the connection's own (temporary,
    // so the file is not touched) lets it read as empty. Only then: it would hide the real one.
    if (!hasTable)
      code = sqlite3_exec(db_, "CREATE TEMP TABLE kv(key TEXT PRIMARY KEY NOT NULL, value)",
                          nullptr, nullptr, &msg);
  } else {
    // WAL keeps each commit to one append; NORMAL syncs at checkpoints, which still survives
    // the process being killed (only a power cut can lose the newest commits).
    code = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                        nullptr, &msg);
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, &msg);
  }
  if (code != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(code);
    sqlite3_free(msg);
    return code;
  }

  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&set_,
       "INSERT INTO kv(key, value) VALUES(?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&get_, "SELECT value FROM kv WHERE key = ?1"},
      {&has_, "SELECT 1 FROM kv WHERE key = ?1"},
      {&delete_, "DELETE FROM kv WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM kv"},
      {&entries_, "SELECT key, value FROM kv ORDER BY key"},
      // IMMEDIATE takes the write lock at the start, so a store locked by another program
      // refuses the whole action before any of it is written rather than at its commit.
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (auto& s : statements) {
    code = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (code != SQLITE_OK) return fail(code);
  }
  return SQLITE_OK;
}

std::optional<std::string> SqliteStore::Backup(const std::string& dataFolder) {
  return StoreBackups::Take(db_, dataFolder);
}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* s :
       {set_, get_, has_, delete_, deleteAll_, entries_, begin_, commit_, rollback_})
    sqlite3_finalize(s);
  if (db_) sqlite3_close_v2(db_);
}

StoreWriteResult SqliteStore::Run(sqlite3_stmt* stmt) {
  const int code = sqlite3_step(stmt);
  StoreWriteResult result;
  if (code != SQLITE_DONE && code != SQLITE_ROW) result = FaultOf(db_, code);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return result;
}

void SqliteStore::WaitForLocks(bool wait) {
  sqlite3_busy_timeout(db_, wait ? kBusyTimeoutMs : 0);
}

StoreWriteResult SqliteStore::SetInt(const std::string& key, int32_t value) {
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(set_, 2, value);
  return Run(set_);
}

StoreWriteResult SqliteStore::SetString(const std::string& key, const std::string& value) {
  sqlite3_bind_text(set_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(set_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return Run(set_);
}

StoreValue SqliteStore::ColumnValue(sqlite3_stmt* stmt, int col, const char* key) {
  if (sqlite3_column_type(stmt, col) == SQLITE_INTEGER) {
    const sqlite3_int64 wide = sqlite3_column_int64(stmt, col);
    if (wide >= INT32_MIN && wide <= INT32_MAX) return static_cast<int32_t>(wide);
    Log::Warn("store key \"{}\" holds {}, beyond a 32-bit integer; reading it as text", key,
              static_cast<long long>(wide));
    return std::to_string(wide);
  }
  const unsigned char* t = sqlite3_column_text(stmt, col);
  int n = sqlite3_column_bytes(stmt, col);
  return t ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
}

std::optional<StoreValue> SqliteStore::Get(const std::string& key) {
  sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  std::optional<StoreValue> out;
  int code = sqlite3_step(get_);
  if (code == SQLITE_ROW) {
    out = ColumnValue(get_, 0, key.c_str());
  } else if (code != SQLITE_DONE) {
    Log::Error("store: cannot read \"{}\" in {}: {}", key, path_, sqlite3_errmsg(db_));
  }
  sqlite3_reset(get_);
  sqlite3_clear_bindings(get_);
  return out;
}

bool SqliteStore::HasAnyKey() {
  sqlite3_stmt* any = nullptr;
  const bool found =
      sqlite3_prepare_v2(db_, "SELECT 1 FROM kv LIMIT 1", -1, &any, nullptr) == SQLITE_OK &&
      sqlite3_step(any) == SQLITE_ROW;
  sqlite3_finalize(any);
  return found;
}

bool SqliteStore::HasKey(const std::string& key) {
  sqlite3_bind_text(has_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  bool found = sqlite3_step(has_) == SQLITE_ROW;
  sqlite3_reset(has_);
  sqlite3_clear_bindings(has_);
  return found;
}

StoreWriteResult SqliteStore::DeleteKey(const std::string& key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return Run(delete_);
}

StoreWriteResult SqliteStore::DeleteAll() {
  return Run(deleteAll_);
}

StoreWriteResult SqliteStore::Make(const StoreChange& change) {
  switch (change.kind) {
    case StoreChange::Kind::Set:
      if (const int32_t* i = std::get_if<int32_t>(&change.value)) return SetInt(change.key, *i);
      return SetString(change.key, std::get<std::string>(change.value));
    case StoreChange::Kind::Delete:
      return DeleteKey(change.key);
    case StoreChange::Kind::DeleteAll:
      return DeleteAll();
  }
  return {};
}

StoreWriteResult SqliteStore::ApplyAll(const std::vector<StoreChange>& changes) {
  if (changes.empty()) return {};
  if (changes.size() == 1) return Make(changes.front());
  StoreWriteResult result = Run(begin_);
  if (!result.ok()) return result;
  for (const StoreChange& change : changes) {
    result = Make(change);
    if (!result.ok()) break;
  }
  if (result.ok()) result = Run(commit_);
  // A failed COMMIT (a reader holding the file) leaves the transaction open: it is undone too,
  // so the next try starts clean and nothing half-made is ever committed later.
  if (!result.ok() && !sqlite3_get_autocommit(db_)) Run(rollback_);
  return result;
}

std::vector<StoreEntry> SqliteStore::Entries() {
  std::vector<StoreEntry> out;
  int code;
  while ((code = sqlite3_step(entries_)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(entries_, 0);
    int n = sqlite3_column_bytes(entries_, 0);
    std::string key(reinterpret_cast<const char*>(k), n);
    StoreValue value = ColumnValue(entries_, 1, key.c_str());
    out.push_back({std::move(key), std::move(value)});
  }
  if (code != SQLITE_DONE)
    Log::Error("store: cannot list the keys of {}: {}", path_, sqlite3_errmsg(db_));
  sqlite3_reset(entries_);
  return out;
}

bool SqliteStore::CopyBeside(const std::string& fileName, std::string* error) {
  const fs::path target = fs::path(path_).parent_path() / fileName;
  // Written under a temporary name and renamed, so a copy that fails halfway never replaces
  // the previous good one.
  const fs::path partial = target.string() + ".partial";
  std::error_code ec;
  fs::remove(partial, ec);
  if (auto problem = CreatePrivate(partial.string())) {
    if (error) *error = *problem;
    return false;
  }
  sqlite3* copy = nullptr;
  int rc = sqlite3_open(partial.c_str(), &copy);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db_, "main");
    if (backup) {
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc == SQLITE_DONE) rc = SQLITE_OK;
    } else {
      rc = sqlite3_errcode(copy);
    }
  }
  const std::string reason = copy ? sqlite3_errmsg(copy) : "out of memory";
  sqlite3_close(copy);
  if (rc == SQLITE_OK) fs::rename(partial, target, ec);
  if (rc != SQLITE_OK || ec) {
    fs::remove(partial, ec);
    if (error) *error = rc != SQLITE_OK ? reason : ec.message();
    return false;
  }
  return true;
}

}  // namespace fv
