#include "sim/ProgressTable.h"

#include <fmt/format.h>

#include "altar/Bless.h"
#include "economy/EconomyContent.h"
#include "economy/NPC.h"
#include "farming/FarmContent.h"
#include "farming/Ground.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/RewardsContent.h"
#include "sim/Ledger.h"

namespace flint {
namespace {

constexpr const char* kKinds[] = {"meat", "wood", "stone", "items"};

int64_t Kind(const LedgerAmounts& a, int kind) {
  switch (kind) {
    case 0:
      return a.meat;
    case 1:
      return a.wood;
    case 2:
      return a.stone;
    default:
      return a.items;
  }
}

// The plots in scene order ("Ground0" …), as many as the content authors.
size_t PlotCount() {
  return FarmContent::Get().grounds.size();
}

}  // namespace

std::string ProgressTable::Header() const {
  std::string header = "minute,open";
  for (const auto& item : EconomyContent::Get().items) header += "," + item->name();
  for (const auto& [object, data] : EconomyContent::Get().buildings) header += "," + object;
  for (const auto& [object, data] : EconomyContent::Get().workers) header += "," + object + "Level";
  for (size_t i = 0; i < PlotCount(); ++i) header += fmt::format(",Ground{}Level", i);
  for (const auto& [object, data] : EconomyContent::Get().workers)
    header += "," + object + "Vitality";
  header += ",blessing,tasksClaimed";
  for (const std::string& source : Ledger::Sources())
    for (const char* kind : kKinds) header += fmt::format(",in.{}.{}", source, kind);
  for (const std::string& sink : Ledger::Sinks())
    for (const char* kind : kKinds) header += fmt::format(",out.{}.{}", sink, kind);
  return header;
}

std::string ProgressTable::Row(int64_t minute, bool open) {
  std::string row = fmt::format("{},{}", minute, open ? 1 : 0);
  // The live counts: the counters show these, and they are what the store holds.
  for (const auto& item : EconomyContent::Get().items) row += fmt::format(",{}", item->count);
  // A level is stored once bought; a building or worker never bought is at level 1.
  for (const auto& [object, data] : EconomyContent::Get().buildings)
    row += fmt::format(",{}", fv::Store::GetInt(object, 1));
  for (const auto& [object, data] : EconomyContent::Get().workers)
    row += fmt::format(",{}", fv::Store::GetInt(object + "Level", 1));
  // Plot levels as the plots hold them (0 while locked), in scene order, and the workers'
  // vitality; while the loading screen runs there is no village, and the last values stand.
  const std::vector<Ground*> grounds = fv::SceneManager::FindObjectsOfType<Ground>(true);
  plots_.resize(PlotCount());
  for (size_t i = 0; i < PlotCount(); ++i) {
    const std::string name = fmt::format("Ground{}", i);
    for (const Ground* g : grounds)
      if (g->gameObject()->name() == name) plots_[i] = g->groundData.level;
    row += fmt::format(",{}", plots_[i]);
  }
  const std::vector<NPC*> npcs = fv::SceneManager::FindObjectsOfType<NPC>(true);
  for (const auto& [object, data] : EconomyContent::Get().workers) {
    for (const NPC* npc : npcs)
      if (npc->gameObject()->name() == object) vitality_[object] = npc->nowVitality;
    row += fmt::format(",{}", vitality_[object]);
  }

  int blessing = -1;
  for (const Bless* bless : fv::SceneManager::FindObjectsOfType<Bless>(true))
    if (bless->nowBlessType) blessing = static_cast<int>(*bless->nowBlessType);
  row += fmt::format(",{}", blessing);

  const std::string today = fv::Culture::FormatShortDate(fv::Clock::Now());
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    std::string key = task.object + "Data" + today;
    if (fv::Store::HasKey(key)) claimed_.insert(std::move(key));
  }
  row += fmt::format(",{}", claimed_.size());
  for (const std::string& source : Ledger::Sources())
    for (int k = 0; k < 4; ++k) row += fmt::format(",{}", Kind(ledger_.income(source), k));
  for (const std::string& sink : Ledger::Sinks())
    for (int k = 0; k < 4; ++k) row += fmt::format(",{}", Kind(ledger_.spending(sink), k));
  return row;
}

}  // namespace flint
