#include "platform/app/SaveCommand.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/app/SaveFile.h"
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
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::string(std::strerror(errno));
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  const int err = errno;
  const bool closed = ::close(fd) == 0;
  std::error_code ec;
  if (!written || !closed) {
    fs::remove(partial, ec);
    return std::string(std::strerror(written ? errno : err));
  }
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

std::optional<SaveFile> ReadFile(const std::string& path, std::string* error) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    *error = "there is no such file";
    return std::nullopt;
  }
  if (fs::file_size(path, ec) > SaveFile::kLargestBytes) {
    *error = "it is far larger than a saved game";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return SaveFile::Read(text.str(), error);
}

// Why the file's values cannot be stored as they are, or nothing.
std::optional<std::string> CheckValues(const SaveFile& file, const SaveCommand::ValueCheck& check) {
  for (const StoreEntry& e : file.entries) {
    std::optional<std::string> problem;
    if (const std::string* text = std::get_if<std::string>(&e.value)) {
      const size_t first = text->find_first_not_of(" \t\r\n");
      if (first != std::string::npos && ((*text)[first] == '{' || (*text)[first] == '['))
        problem = CheckRecordText(*text, RecordBounds::Any());
    }
    if (!problem && check) problem = check(e);
    if (problem) return fmt::format("its value of {} {}", Log::Excerpt(e.key), *problem);
  }
  return std::nullopt;
}

int Import(const AppOptions& o, const std::string& folder, const std::string& culture,
           std::ostream& out, std::ostream& err, const SaveCommand::ValueCheck& check) {
  std::string why;
  std::optional<SaveFile> file = ReadFile(o.saveFile, &why);
  if (file) {
    if (std::optional<std::string> problem = CheckValues(*file, check)) {
      file.reset();
      why = *problem;
    }
  }
  if (!file) {
    err << fmt::format("flintvale: cannot import {}: {}; nothing was changed\n", o.saveFile, why);
    return 2;
  }
  DataFolderLock::Result lock;
  if (auto problem = DataFolderLock::PrepareToWrite(folder, lock)) {
    err << "flintvale: " << *problem << "\n";
    return 2;
  }
  file->ConvertTo(culture);

  // What is replaced is kept first; the backup's name is the player's way back.
  const fs::path storePath = fs::path(folder) / SqliteStore::kFileName;
  std::string kept;
  if (fs::exists(storePath)) {
    SqliteOpenResult current = SqliteStore::Open(folder);
    if (!current) {
      err << "flintvale: " << current.error << "\n";
      return 2;
    }
    if (auto problem = current.store->Backup(folder)) {
      err << fmt::format("flintvale: {}; nothing was changed\n", *problem);
      return 1;
    }
    kept = StoreBackups::List(folder).back();
  }

  // The new store is made whole beside the old one and then renamed over it in one step.
  const fs::path staging = fs::path(folder) / "import.partial";
  std::error_code ec;
  fs::remove_all(staging, ec);
  {
    SqliteOpenResult fresh = SqliteStore::Open(staging.string());
    if (!fresh) {
      err << "flintvale: " << fresh.error << "\n";
      return 1;
    }
    for (const StoreEntry& e : file->entries) {
      const StoreWriteResult w =
          e.Kind() == StoreKind::Int
              ? fresh.store->SetInt(e.key, std::get<int32_t>(e.value))
              : fresh.store->SetString(e.key, std::get<std::string>(e.value));
      if (!w.ok()) {
        fresh.store.reset();
        fs::remove_all(staging, ec);
        err << fmt::format(
            "flintvale: cannot write the imported game: {} ({}); nothing was "
            "changed\n",
            StoreFaultText(w.fault), w.detail);
        return 1;
      }
    }
  }  // closing folds the journal into the file
  fs::rename(staging / SqliteStore::kFileName, storePath, ec);
  fs::remove_all(staging, ec);
  if (ec) {
    err << fmt::format("flintvale: cannot put the imported game in place: {}\n", ec.message());
    return 1;
  }
  out << fmt::format("imported {} keys from {}{}\n", file->entries.size(), o.saveFile,
                     kept.empty() ? ""
                                  : fmt::format("; the game it replaced is in {}/{}",
                                                StoreBackups::kFolderName, kept));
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
  const std::string culture = Culture::Name();
  return o.saveAction == AppOptions::SaveAction::Export
             ? Export(o, folder, culture, out, err)
             : Import(o, folder, culture, out, err, checkValue);
}

}  // namespace fv
