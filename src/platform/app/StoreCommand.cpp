/*
 * Carries out one store action from the command line and turns its outcome into an exit code. Dump
 * and get go through a read-only open and return before any lock is asked for. Set and delete
 * first have to pass DataFolderLock, then open the store for writing. Stored data goes to `out`
 * and every message to `err`, so a dump can be redirected without messages mixed in.
 */
#include "platform/app/StoreCommand.h"

#include <fmt/format.h>

#include <filesystem>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataFolderLock.h"
#include "platform/store/SqliteStore.h"

namespace fv {
namespace {

// The backslash is escaped too, so the result can be read back without doubt: a real tab becomes
// `\t`, while a backslash followed by the letter t becomes `\\t`.
std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Since both texts are escaped, the two tabs written here are the only raw ones on the line, and
// splitting at tabs gives exactly three fields.
std::string StoreCommand::DumpLine(const std::string& key, bool isInt, const std::string& value) {
  return fmt::format("{}\t{}\t{}", Escape(key), isInt ? "int" : "text", Escape(value));
}

namespace {

void PrintValue(const StoreValue& v, std::ostream& out) {
  if (const int32_t* i = std::get_if<int32_t>(&v))
    out << *i << "\n";
  else
    out << std::get<std::string>(v) << "\n";
}

// Looking changes nothing: the store is opened read-only, so a damaged one is reported and
// left for the game to move aside, and a read-only folder can still be read.
int Look(const AppOptions& o, const std::string& folder, std::ostream& out, std::ostream& err) {
  using Action = AppOptions::StoreAction;
  SqliteOpenResult opened = SqliteStore::OpenReadOnly(folder);
  if (opened.missing) {
    // A store that does not exist yet dumps as an empty one: no output and success. For a get it
    // means that the key is absent.
    if (o.storeAction == Action::Dump) return 0;
    err << fmt::format("flintvale: no key {} ({})\n", o.storeKey, opened.error);
    return 1;
  }
  if (!opened) {
    err << "flintvale: " << opened.error << "\n";
    return 2;
  }
  KeyValueStore& store = *opened.store;
  if (o.storeAction == Action::Dump) {
    for (const StoreEntry& e : store.Entries()) {
      // std::get throws when the variant holds the other type, so the kind decides which one is
      // asked for.
      const bool isInt = e.Kind() == StoreKind::Int;
      out << StoreCommand::DumpLine(e.key, isInt,
                                    isInt ? std::to_string(std::get<int32_t>(e.value))
                                          : std::get<std::string>(e.value))
          << "\n";
    }
    return 0;
  }
  std::optional<StoreValue> v = store.Get(o.storeKey);
  if (!v) {
    err << fmt::format("flintvale: no key {} in {}\n", o.storeKey, opened.store->path());
    return 1;
  }
  PrintValue(*v, out);
  return 0;
}

}  // namespace

int StoreCommand::Run(const AppOptions& o, std::ostream& out, std::ostream& err) {
  using Action = AppOptions::StoreAction;
  // Set before the folder is resolved or the store opened, so that messages below warning level
  // from those steps stay off the console.
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::string folder =
      DataFolder::Resolve(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir));
  if (o.storeAction == Action::Dump || o.storeAction == Action::Get)
    return Look(o, folder, out, err);

  // Noted before the store is opened, because opening may create the file and the "made a new one"
  // message below needs the earlier answer.
  const bool exists =
      std::filesystem::exists(std::filesystem::path(folder) / SqliteStore::kFileName);
  if (!exists && o.storeAction == Action::Delete) {
    err << fmt::format("flintvale: no key {} (there is no saved game in {})\n", o.storeKey, folder);
    return 1;
  }
  // A running game would write its own counts over this change, so writes wait for it to end.
  DataFolderLock::Result lock;
  // `lock` is declared outside this `if`, so it lives until Run returns, past the write below.
  if (auto problem = DataFolderLock::PrepareToWrite(folder, lock)) {
    err << "flintvale: " << *problem << "\n";
    return 2;
  }
  SqliteOpenResult opened = SqliteStore::Open(folder);
  if (!opened) {
    err << "flintvale: " << opened.error << "\n";
    return 2;
  }
  if (!opened.movedAside.empty())
    err << fmt::format("flintvale: the saved game was damaged and was moved to {}\n",
                       opened.movedAside);
  if (!exists)
    err << fmt::format("flintvale: there was no saved game in {}; made a new one\n", folder);
  KeyValueStore& store = *opened.store;

  StoreWriteResult written;
  if (o.storeAction == Action::Set) {
    // A value that parses as an integer is stored as one unless text was asked for: 42 becomes the
    // int 42, or the text "42" with storeAsText.
    if (auto asInt = ParseInt32(o.storeValue); asInt && !o.storeAsText)
      written = store.SetInt(o.storeKey, *asInt);
    else
      written = store.SetString(o.storeKey, o.storeValue);
  } else {
    written = store.DeleteKey(o.storeKey);
  }
  // A write that fails gives 1, as against the 2 returned above when the lock or the open failed.
  if (written.ok()) return 0;
  err << fmt::format("flintvale: cannot {} {}: {} ({})\n",
                     o.storeAction == Action::Set ? "save" : "delete", o.storeKey,
                     StoreFaultText(written.fault), written.detail);
  return 1;
}

}  // namespace fv
