/*
 * Reads a save file under every check and swaps a folder's store for one built from its keys.
 * ReadFile tests the path and size before it loads anything, lets SaveFile::Read judge the format,
 * then puts each value through CheckValues. Replace expects entries already checked and converted.
 * It backs up the current store, fills a new one in a staging folder and renames that into place.
 */
#include "platform/app/SaveImport.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreBackups.h"

namespace fv {
namespace {
namespace fs = std::filesystem;

// Why the file's values cannot be stored as they are, or nothing.
std::optional<std::string> CheckValues(const SaveFile& file, const SaveImport::ValueCheck& check) {
  // The first value with a problem ends the check and is the one reported.
  for (const StoreEntry& e : file.entries) {
    std::optional<std::string> problem;
    if (const std::string* text = std::get_if<std::string>(&e.value)) {
      // Leading blanks are skipped, so " {..." is still held to the record bounds; an empty or
      // blank text is not a record.
      const size_t first = text->find_first_not_of(" \t\r\n");
      if (first != std::string::npos && ((*text)[first] == '{' || (*text)[first] == '['))
        problem = CheckRecordText(*text, RecordBounds::Any());
    }
    // The caller's check runs only on a value that passed the bounds, and an empty function is
    // skipped.
    if (!problem && check) problem = check(e);
    if (problem) return fmt::format("its value of {} {}", Log::Excerpt(e.key), *problem);
  }
  return std::nullopt;
}

}  // namespace

std::optional<SaveFile> SaveImport::ReadFile(const std::string& path, std::string* error,
                                             SaveFile::Fault* fault, const ValueCheck& check) {
  SaveFile::Fault ignored = SaveFile::Fault::Foreign;
  SaveFile::Fault& why = fault ? *fault : ignored;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    why = SaveFile::Fault::Foreign;
    *error = "there is no such file";
    return std::nullopt;
  }
  // When the size cannot be read, file_size returns the largest uintmax_t, so that file is refused
  // here too.
  if (fs::file_size(path, ec) > SaveFile::kLargestBytes) {
    why = SaveFile::Fault::Foreign;
    *error = "it is far larger than a saved game";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::optional<SaveFile> file = SaveFile::Read(text.str(), error, &why);
  if (!file) return std::nullopt;
  if (std::optional<std::string> problem = CheckValues(*file, check)) {
    // The checksum matched by now, but a value that cannot be stored still counts as damage.
    why = SaveFile::Fault::Damaged;
    *error = *problem;
    return std::nullopt;
  }
  return file;
}

SaveImport::Result SaveImport::Replace(const std::string& folder, const SaveFile& file) {
  Result result;
  // What is replaced is kept first; the backup's name is the player's way back.
  const fs::path storePath = fs::path(folder) / SqliteStore::kFileName;
  if (fs::exists(storePath)) {
    SqliteOpenResult current = SqliteStore::Open(folder);
    if (!current) return {2, current.error, ""};
    if (auto problem = current.store->Backup(folder))
      return {1, fmt::format("{}; nothing was changed", *problem), ""};
    // The last name listed is taken as the backup just made.
    result.kept = StoreBackups::List(folder).back();
  }

  // The new store is made whole beside the old one and then renamed over it in one step.
  const fs::path staging = fs::path(folder) / "import.partial";
  std::error_code ec;
  // Leftovers of an interrupted import would otherwise mix their keys into the new store.
  fs::remove_all(staging, ec);
  {
    SqliteOpenResult fresh = SqliteStore::Open(staging.string());
    if (!fresh) return {1, fresh.error, ""};
    for (const StoreEntry& e : file.entries) {
      const StoreWriteResult w =
          e.Kind() == StoreKind::Int
              ? fresh.store->SetInt(e.key, std::get<int32_t>(e.value))
              : fresh.store->SetString(e.key, std::get<std::string>(e.value));
      if (!w.ok()) {
        // Closes the store before its folder is deleted.
        fresh.store.reset();
        fs::remove_all(staging, ec);
        return {1,
                fmt::format("cannot write the imported game: {} ({}); nothing was changed",
                            StoreFaultText(w.fault), w.detail),
                ""};
      }
    }
  }  // closing folds the journal into the file
  fs::rename(staging / SqliteStore::kFileName, storePath, ec);
  // A separate code, so that the clean-up cannot overwrite the rename's result, which is tested
  // after it.
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  if (ec) return {1, fmt::format("cannot put the imported game in place: {}", ec.message()), ""};
  return result;
}

}  // namespace fv
