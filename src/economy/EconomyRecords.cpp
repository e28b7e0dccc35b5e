/*
 * Describes the store keys the economy owns: three name families plus a worker's level, tested
 * against the loaded content, and the fixed last-run key.
 */
#include "economy/EconomyRecords.h"

#include "economy/EconomyContent.h"

namespace flint {

std::vector<StoredKey> EconomyRecords::Keys() {
  const auto worker = [](const std::string& key) {
    return EconomyContent::Get().Worker(key) != nullptr;
  };
  return {
      {"<item>", true,
       [](const std::string& key) { return EconomyContent::Get().FindItem(key) != nullptr; }},
      {"<building>", true,
       [](const std::string& key) { return EconomyContent::Get().Building(key) != nullptr; }},
      {"<worker>Level", true,
       [worker](const std::string& key) {
         // "CookLevel" loses its last five characters, and "Cook" must be a worker.
         constexpr std::string_view kLevel = "Level";
         return key.ends_with(kLevel) && worker(key.substr(0, key.size() - kLevel.size()));
       }},
      {"<worker>", true, worker},
      {LastRun().key(), false},
  };
}

}  // namespace flint
