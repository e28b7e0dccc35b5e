#include "scenes/GameInvariants.h"

#include <fmt/format.h>

#include "economy/EconomyContent.h"
#include "economy/NPC.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"

namespace flint {
namespace {

// The stored integer of `key`, when it holds one.
std::optional<int32_t> StoredInt(const std::string& key) {
  std::optional<fv::StoreValue> value = fv::Store::Backend().Get(key);
  if (!value) return std::nullopt;
  if (const int32_t* i = std::get_if<int32_t>(&*value)) return *i;
  return std::nullopt;
}

}  // namespace

void GameInvariants::Check(std::vector<std::string>& problems) {
  // The catalogue's entries are the ones the managers count with, so this sees the live counts
  // even when no scene is loaded.
  for (const auto& item : EconomyContent::Get().items) {
    if (item->count < 0)
      problems.push_back(fmt::format("{} is held {} times", item->name(), item->count));
    if (auto stored = StoredInt(item->name()); stored && *stored < 0)
      problems.push_back(fmt::format("{} is stored as {}", item->name(), *stored));
  }
  for (NPC* npc : fv::SceneManager::FindObjectsOfType<NPC>(true)) {
    const std::string& name = npc->gameObject()->name();
    if (npc->nowVitality < 0 || npc->nowVitality > npc->maxVitality)
      problems.push_back(
          fmt::format("{} has vitality {} of {}", name, npc->nowVitality, npc->maxVitality));
    const int max = npc->MaxVitalityAt(npc->level);
    if (auto stored = StoredInt(name); stored && (*stored < 0 || *stored > max))
      problems.push_back(fmt::format("{} has vitality {} stored, of {}", name, *stored, max));
  }
}

}  // namespace flint
