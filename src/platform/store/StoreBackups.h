#pragma once
// Copies of the store kept beside it, for the day the store itself is damaged.

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace fv {

// The folder backups/ inside the data folder holds the kKept newest consistent copies of the
// store, named store-YYYYmmdd-HHMMSS-NN.sqlite so their names sort by age.
class StoreBackups {
 public:
  static constexpr const char* kFolderName = "backups";
  static constexpr size_t kKept = 5;
  // A game in play takes one this often, in seconds of play.
  static constexpr double kPeriodSeconds = 600;

  // Copies the open database `db` (SQLite's online backup, so the copy is consistent even
  // while the game writes) into a new backup of `dataFolder`, then drops all but the kKept
  // newest. A store without keys is not copied. Gives an error text, or nothing on success.
  static std::optional<std::string> Take(sqlite3* db, const std::string& dataFolder);
  // Puts the newest backup that reads whole and holds keys in place of the (missing) store file
  // `storePath`. Gives the backup's file name, or nothing when no backup is usable.
  static std::optional<std::string> RestoreNewest(const std::string& dataFolder,
                                                  const std::string& storePath);
  // Whether a backup that reads whole holds keys: the folder once held a village.
  static bool HoldsVillage(const std::string& dataFolder);
  // Drops the oldest backups past kKept, never the newest one that holds keys.
  static void Prune(const std::string& dataFolder);
  // The backups of `dataFolder`, oldest first.
  static std::vector<std::string> List(const std::string& dataFolder);
  // "2026-12-24 13:05" from a backup's file name, for the player.
  static std::string TimeOf(const std::string& fileName);
};

}  // namespace fv
