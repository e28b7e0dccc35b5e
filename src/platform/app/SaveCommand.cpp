/*
 * Carries out the save subcommand for a data folder and returns its exit code. Run settles the
 * folder and the culture, then hands both to Export or Import. Export opens the store read-only
 * and writes its keys as one text through WriteWhole. Import does its work in a fixed order: check
 * the file, take the folder, convert the dates, replace the store. Results go to `out` and
 * refusals to `err`.
 */
#include "platform/app/SaveCommand.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "platform/app/SaveFile.h"
#include "platform/app/SaveImport.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/RecordBounds.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreBackups.h"
#include "platform/time/Culture.h"

namespace fv {
namespace {

namespace fs = std::filesystem;

// Written beside the target and renamed over it, so a reader never meets half a file.
std::optional<std::string> WriteWhole(const std::string& path, const std::string& text) {
  const std::string partial = path + ".partial";
  // O_TRUNC empties a partial file left by an earlier run, and 0600 lets only the owner read a
  // newly created one.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::string(std::strerror(errno));
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // Kept before close, which may set errno itself.
  const int err = errno;
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    fs::remove(partial, ec);
    return std::string(std::strerror(written ? errno : err));
  }
  // Both names are in the same folder, so this swaps the file in one step and replaces an export
  // already there.
  fs::rename(partial, path, ec);
  if (ec) {
    fs::remove(partial, ec);
    return ec.message();
  }
  return std::nullopt;
}

int Export(const AppOptions& o, const std::string& folder, const std::string& culture,
           std::ostream& out, std::ostream& err) {
  SqliteOpenResult opened = SqliteStore::OpenReadOnly(folder);
  if (!opened) {
    err << "flintvale: " << opened.error << "\n";
    // A folder without a store gives 1, a store that cannot be opened gives 2.
    return opened.missing ? 1 : 2;
  }
  SaveFile file;
  file.culture = culture;
  file.entries = opened.store->Entries();
  if (auto problem = WriteWhole(o.saveFile, file.Write())) {
    err << fmt::format("flintvale: cannot write {}: {}\n", o.saveFile, *problem);
    return 1;
  }
  out << fmt::format("exported {} keys to {}\n", file.entries.size(), o.saveFile);
  return 0;
}

int Import(const AppOptions& o, const std::string& folder, const std::string& culture,
           std::ostream& out, std::ostream& err, const SaveCommand::ValueCheck& check) {
  std::string why;
  std::optional<SaveFile> file = SaveImport::ReadFile(o.saveFile, &why, nullptr, check);
  if (!file) {
    err << fmt::format("flintvale: cannot import {}: {}; nothing was changed\n", o.saveFile, why);
    return 2;
  }
  DataFolderLock::Result lock;
  // `lock` belongs to the whole function, so it outlives the replacement below.
  if (auto problem = DataFolderLock::PrepareToWrite(folder, lock)) {
    err << "flintvale: " << *problem << "\n";
    return 2;
  }
  // Must come before Replace, which stores keys and values exactly as the entries hold them.
  file->ConvertTo(culture);
  const SaveImport::Result put = SaveImport::Replace(folder, *file);
  if (put.code != 0) {
    err << "flintvale: " << put.error << "\n";
    return put.code;
  }
  // `kept` is empty when the folder had no store, and then the line ends after the file name.
  out << fmt::format("imported {} keys from {}{}\n", file->entries.size(), o.saveFile,
                     put.kept.empty() ? ""
                                      : fmt::format("; the game it replaced is in {}/{}",
                                                    StoreBackups::kFolderName, put.kept));
  return 0;
}

}  // namespace

int SaveCommand::Run(const AppOptions& o, std::ostream& out, std::ostream& err,
                     const ValueCheck& checkValue) {
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::string folder =
      DataFolder::Resolve(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir));
  // Dates are written in the culture the game runs in here.
  Culture::Set(o.culture.empty() ? Culture::FromEnvironment() : o.culture);
  // Read back rather than taken from the options, which may be empty.
  const std::string culture = Culture::Name();
  return o.saveAction == AppOptions::SaveAction::Export
             ? Export(o, folder, culture, out, err)
             : Import(o, folder, culture, out, err, checkValue);
}

}  // namespace fv
