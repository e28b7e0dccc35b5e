#include "platform/app/StoreCommand.h"

#include <fmt/format.h>

#include <filesystem>
#include <ostream>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SqliteStore.h"

namespace fv {
namespace {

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

std::string StoreCommand::DumpLine(const std::string& key, bool isInt, const std::string& value) {
  return fmt::format("{}\t{}\t{}", Escape(key), isInt ? "int" : "text", Escape(value));
}

int StoreCommand::Run(const AppOptions& o, std::ostream& out, std::ostream& err) {
  using Action = AppOptions::StoreAction;
  Log::SetConsoleLevel(LogLevel::Warning);
  const std::string folder =
      DataFolder::Resolve(o.dataDir.empty() ? std::nullopt : std::optional<std::string>(o.dataDir));
  const bool readOnly = o.storeAction == Action::Dump || o.storeAction == Action::Get;
  // Looking must not create: a dump of a folder that holds no game is simply empty.
  if (readOnly &&
      !std::filesystem::exists(std::filesystem::path(folder) / SqliteStore::kFileName)) {
    if (o.storeAction == Action::Get) {
      err << fmt::format("flintvale: no key {} (there is no saved game in {})\n", o.storeKey,
                         folder);
      return 1;
    }
    return 0;
  }
  if (auto problem = DataFolder::Create(folder)) {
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
  KeyValueStore& store = *opened.store;

  switch (o.storeAction) {
    case Action::Dump:
      for (const StoreEntry& e : store.Entries()) {
        const bool isInt = e.Kind() == StoreKind::Int;
        out << DumpLine(e.key, isInt,
                        isInt ? std::to_string(std::get<int32_t>(e.value))
                              : std::get<std::string>(e.value))
            << "\n";
      }
      return 0;
    case Action::Get: {
      std::optional<StoreValue> v = store.Get(o.storeKey);
      if (!v) {
        err << fmt::format("flintvale: no key {} in {}\n", o.storeKey, opened.store->path());
        return 1;
      }
      if (const int32_t* i = std::get_if<int32_t>(&*v))
        out << *i << "\n";
      else
        out << std::get<std::string>(*v) << "\n";
      return 0;
    }
    case Action::Set:
      if (auto asInt = ParseInt32(o.storeValue); asInt && !o.storeAsText)
        store.SetInt(o.storeKey, *asInt);
      else
        store.SetString(o.storeKey, o.storeValue);
      return 0;
    case Action::Delete:
      store.DeleteKey(o.storeKey);
      return 0;
    case Action::None:
      break;
  }
  return 0;
}

}  // namespace fv
