#include "platform/store/StoreBackups.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPrefix = "store-";
constexpr const char* kSuffix = ".sqlite";
// store-YYYYmmdd-HHMMSS-NN.sqlite
constexpr size_t kNameLength = 6 + 15 + 3 + 7;

bool IsBackupName(const std::string& name) {
  return name.size() == kNameLength && name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

// Whether the open database holds at least one key (a store never written has no table).
bool HoldsKeys(sqlite3* db) {
  sqlite3_stmt* any = nullptr;
  const bool found =
      sqlite3_prepare_v2(db, "SELECT 1 FROM kv LIMIT 1", -1, &any, nullptr) == SQLITE_OK &&
      sqlite3_step(any) == SQLITE_ROW;
  sqlite3_finalize(any);
  return found;
}

// Whether the file opens as a store and reads whole (a backup taken from a store that was
// already going bad must not replace it), and whether it holds a village: a copy of a store
// with no keys in it rescues nothing.
struct BackupState {
  bool whole = false;
  bool holdsKeys = false;
};
BackupState Inspect(const std::string& path) {
  BackupState state;
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  if (ok) {
    sqlite3_stmt* check = nullptr;
    ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
         sqlite3_step(check) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_stmt* shape = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM kv LIMIT 0", -1, &shape, nullptr) ==
                   SQLITE_OK;
    sqlite3_finalize(shape);
    state.whole = ok;
    state.holdsKeys = ok && HoldsKeys(db);
  }
  sqlite3_close_v2(db);
  return state;
}

std::string NewName(const fs::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // One past the newest of the same second, never a slot freed by pruning: the names must
  // keep sorting by age.
  const std::string same = std::string(kPrefix) + stamp + "-";
  int next = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (IsBackupName(name) && name.starts_with(same))
      next = std::max(next, std::atoi(name.substr(same.size(), 2).c_str()) + 1);
  }
  char name[64];
  std::snprintf(name, sizeof name, "%s%s-%02d%s", kPrefix, stamp, std::min(next, 99), kSuffix);
  return name;
}

}  // namespace

std::vector<std::string> StoreBackups::List(const std::string& dataFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(dataFolder) / kFolderName, ec))
    if (IsBackupName(e.path().filename().string())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string StoreBackups::TimeOf(const std::string& name) {
  if (!IsBackupName(name)) return name;
  const std::string s = name.substr(6, 15);  // YYYYmmdd-HHMMSS
  return s.substr(0, 4) + "-" + s.substr(4, 2) + "-" + s.substr(6, 2) + " " + s.substr(9, 2) + ":" +
         s.substr(11, 2);
}

std::optional<std::string> StoreBackups::Take(sqlite3* db, const std::string& dataFolder) {
  const fs::path folder = fs::path(dataFolder) / kFolderName;
  // A store with nothing in it has nothing to rescue, and its copy would push out one that has.
  if (!HoldsKeys(db)) return std::nullopt;
  if (auto err = DataFolder::Create(folder.string())) return err;
  // A copy cut short by a kill is of no use to anyone.
  std::error_code stale;
  for (const auto& e : fs::directory_iterator(folder, stale))
    if (e.path().extension() == ".partial") fs::remove(e.path(), stale);
  const std::string name = NewName(folder);
  // Written under a name no listing matches and renamed when whole, so a game killed in the
  // middle leaves no half copy among the backups.
  const std::string partial = (folder / (name + ".partial")).string();
  const int fd = ::open(partial.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot create " + partial + ": " + std::strerror(errno);
  ::close(fd);
  sqlite3* copy = nullptr;
  std::string error;
  if (sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_backup* b = sqlite3_backup_init(copy, "main", db, "main");
    if (!b) {
      error = sqlite3_errmsg(copy);
    } else {
      sqlite3_backup_step(b, -1);
      if (sqlite3_backup_finish(b) != SQLITE_OK) error = sqlite3_errmsg(copy);
      // The copy is a plain file with no journal: reading it later (to check it before a
      // restore) must leave no -wal and -shm files among the backups.
      if (error.empty() &&
          sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = sqlite3_errmsg(copy);
    }
  } else {
    error = copy ? sqlite3_errmsg(copy) : "cannot open";
  }
  sqlite3_close_v2(copy);
  std::error_code ec;
  if (error.empty()) fs::rename(partial, folder / name, ec);
  if (!error.empty() || ec) {
    fs::remove(partial, ec);
    return "cannot back up the store to " + (folder / name).string() + ": " +
           (error.empty() ? ec.message() : error);
  }
  Prune(dataFolder);
  return std::nullopt;
}

bool StoreBackups::HoldsVillage(const std::string& dataFolder) {
  const fs::path folder = fs::path(dataFolder) / kFolderName;
  for (const std::string& name : List(dataFolder)) {
    const BackupState state = Inspect((folder / name).string());
    if (state.whole && state.holdsKeys) return true;
  }
  return false;
}

void StoreBackups::Prune(const std::string& dataFolder) {
  const fs::path folder = fs::path(dataFolder) / kFolderName;
  std::vector<std::string> names = List(dataFolder);
  if (names.size() <= kKept) return;
  // The newest copy of a village stays whatever copies of empty stores came after it: they
  // are what a lost store leaves behind, and they must not cost the player the village.
  std::string village;
  for (auto it = names.rbegin(); it != names.rend() && village.empty(); ++it)
    if (Inspect((folder / *it).string()).holdsKeys) village = *it;
  std::error_code ec;
  size_t extra = names.size() - kKept;
  for (size_t i = 0; i < names.size() && extra > 0; ++i) {
    if (names[i] == village) continue;
    fs::remove(folder / names[i], ec);
    --extra;
  }
}

std::optional<std::string> StoreBackups::RestoreNewest(const std::string& dataFolder,
                                                       const std::string& storePath) {
  std::vector<std::string> names = List(dataFolder);
  const fs::path folder = fs::path(dataFolder) / kFolderName;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    const fs::path backup = folder / *it;
    const BackupState state = Inspect(backup.string());
    if (!state.whole) {
      Log::Warn("the backup {} does not read whole; trying an older one", backup.string());
      continue;
    }
    if (!state.holdsKeys) continue;
    std::error_code ec;
    fs::copy_file(backup, storePath, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(storePath, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ec) return *it;
    Log::Error("cannot restore the backup {}: {}", backup.string(), ec.message());
  }
  return std::nullopt;
}

}  // namespace fv
