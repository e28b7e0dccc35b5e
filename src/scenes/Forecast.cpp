/*
 * Works out what comes due in the village and when, from stored records and content figures, and
 * puts it into words. ReadStored gathers the facts into a ForecastState, and Upcoming and
 * BecameReady compute their lines from such a state without going back to the store, so a running
 * game can fill in its live figures between the two steps. Caption, When and SummaryText then turn
 * a line into text. One `now` has to serve the whole path: stored ends are read against it,
 * seconds are counted from it, and When adds them back to it.
 */
#include "scenes/Forecast.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <tuple>

#include "altar/Altar.h"
#include "altar/Bless.h"
#include "economy/Dictionary.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "farming/FarmContent.h"
#include "farming/Ground.h"
#include "foundation/Common.h"
#include "husbandry/HusbandryContent.h"
#include "platform/store/JsonUtil.h"
#include "platform/store/Store.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/GetItem.h"
#include "rewards/RewardsContent.h"
#include "rewards/Task.h"
#include "rewards/TaskStatus.h"
#include "ui/UIMainPanel.h"

namespace flint {
namespace {

using fv::TranslationService;

// The altar's cool-down end, written by the ritual.
constexpr const char* kAltarTimeKey = "AltarTime";

// A stored end as the module that owns it reads it at start (Common::ReadWait), so what the
// forecast says is what the village will do. Reads only: the modules store what they mend.
std::optional<fv::DateTime> EndOf(const std::string& text, const fv::DateTime& now, double longest,
                                  double ifUnreadable) {
  const Common::Wait w = Common::ReadWait("", text, longest, ifUnreadable, now);
  // An end that does not read and is given no time was nothing the player waited for: no news.
  if (w.mended && w.secondsLeft <= 0) return std::nullopt;
  return w.end;
}

// A name the content does not know gives an empty path, so the line is still listed, without a
// picture.
std::string ItemIcon(const std::string& name) {
  const ItemData* item = EconomyContent::Get().FindItem(name);
  return item ? item->iconPath() : std::string();
}

// A level never stored reads as 1. The inner max keeps the upper bound from dropping below the
// lower one, which std::clamp does not allow: a maxLevel of 0 still gives level 1.
int StoredLevel(const std::string& key, int maxLevel) {
  return std::clamp(fv::Store::GetInt(key, 1), 1, std::max(maxLevel, 1));
}

// Goes through the plots in content order, which Upcoming keeps for equal times. A plot is passed
// over when it has no record, its record does not read, its level is 0 or less, or its crop is
// empty or unknown to the content.
std::vector<ForecastState::Timed> StoredPlots(const fv::DateTime& now) {
  std::vector<ForecastState::Timed> plots;
  const FarmContent& farm = FarmContent::Get();
  for (size_t i = 0; i < farm.grounds.size(); ++i) {
    const std::string key = Ground::KeyFor(static_cast<int>(i));
    if (!fv::Store::HasKey(key)) continue;
    GroundData record;
    if (!fv::JsonUtil::Overlay(fv::Store::GetString(key), record)) continue;
    const CropData* crop = record.crop.empty() ? nullptr : farm.FindCrop(record.crop);
    if (record.level <= 0 || !crop) continue;
    // One whole growth at this plot's level serves both as the longest wait accepted and as the
    // wait for a time that does not read.
    const double growth = Ground::GrowthSecondsFor(crop->harvestTime, record.level);
    plots.push_back(
        {record.crop, ItemIcon(record.crop), EndOf(record.harvestTime, now, growth, growth)});
  }
  return plots;
}

// The pen's records, each ready no later than one growth from now.
std::vector<ForecastState::Timed> StoredAnimals(const fv::DateTime& now) {
  std::vector<ForecastState::Timed> animals;
  if (!fv::Store::HasKey(Dictionary::Husbandry)) return animals;
  // With exceptions turned off, broken text parses to a discarded value, which is not an array, so
  // the check below ends with no animals instead of a throw.
  const nlohmann::json list =
      nlohmann::json::parse(fv::Store::GetString(Dictionary::Husbandry), nullptr, false);
  if (!list.is_array()) return animals;
  for (const nlohmann::json& a : list) {
    // The type is checked before the conversion, since turning a JSON value that is not a string
    // into std::string throws. One bad entry costs only itself.
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) continue;
    const std::string name = a["name"];
    const AnimalData* kind = HusbandryContent::Get().Find(name);
    if (!kind) continue;
    // A missing or mistyped time becomes empty text and is left to EndOf, so the animal keeps its
    // place in the list.
    const std::string text = a.contains("harvestTime") && a["harvestTime"].is_string()
                                 ? a["harvestTime"].get<std::string>()
                                 : std::string();
    animals.push_back({name, ItemIcon(name), EndOf(text, now, kind->growthTime, kind->growthTime)});
  }
  return animals;
}

std::optional<fv::DateTime> StoredEnd(const std::string& key, const fv::DateTime& now,
                                      double longest, double ifUnreadable) {
  // A key that was never written means nothing was started; that is kept apart from a stored text
  // that does not read, which EndOf settles with `ifUnreadable`.
  if (!fv::Store::HasKey(key)) return std::nullopt;
  return EndOf(fv::Store::GetString(key), now, longest, ifUnreadable);
}

// A yard storage as the harvest manager and its producer would load it.
ForecastState::Storage StoredStorage(const char* storeKey, const char* worker) {
  const EconomyContent& economy = EconomyContent::Get();
  ForecastState::Storage s;
  // Both storages take their cap from the Harvest building: with attrib 100, growthCount 50 and
  // level 2 it is 100 + 2 * 50 = 200. Should the content hold several such buildings, the last one
  // decides.
  for (const auto& [object, data] : economy.buildings)
    if (data.type == ModuleType::Harvest)
      s.cap = data.attrib + StoredLevel(object, data.maxLevel) * data.growthCount;
  // A negative cap would put the bounds of the clamp below in the wrong order.
  s.cap = std::max(s.cap, 0);
  s.stored = std::clamp(fv::Store::GetInt(storeKey, 0), 0, s.cap);
  // A worker missing from the content leaves perCycle at 0, which AddStorage takes as a storage
  // that never fills.
  if (const NPCData* npc = economy.Worker(worker))
    s.perCycle =
        std::max(npc->harvestSpeed +
                     StoredLevel(std::string(worker) + "Level", NPC::kMaxLevel) * npc->speedGrowth,
                 0);
  return s;
}

int StoredClaimableTasks() {
  int claimable = 0;
  for (const TaskDef& task : RewardsContent::Get().tasks) {
    if (task.object.empty()) continue;
    // A task with a key for today is left out once its record says Received, or when the record
    // does not read. A task without a key is judged by its progress alone.
    if (const std::optional<std::string> dataKey = Task::TodayDataKeyFor(task.object)) {
      const std::optional<TaskData> claimed =
          fv::JsonUtil::FromJson<TaskData>(fv::Store::GetString(*dataKey));
      if (!claimed || claimed->Status == TaskStatus::Received) continue;
    }
    if (Task::TodayProgressFor(task.object) >= task.data.MaxProgress) ++claimable;
  }
  return claimable;
}

// A missing moment and one already past both give 0, which When shows as ready.
double SecondsTo(const std::optional<fv::DateTime>& when, const fv::DateTime& now) {
  return when ? std::max((*when - now).TotalSeconds(), 0.0) : 0.0;
}

void AddStorage(std::vector<ForecastLine>& out, ForecastKind kind, const char* icon,
                const ForecastState::Storage& s) {
  // Fullness is tested before the worker's figures, so a full storage is reported even when its
  // worker adds nothing.
  if (s.stored >= s.cap) {
    out.push_back({kind, "", icon, false, 0});
    return;
  }
  // A worker whose figures add nothing never fills it, so there is nothing to wait for.
  if (s.perCycle <= 0) return;
  // Rounds up, because a part-filled last cycle still takes a whole one. With cap 100, stored 35
  // and perCycle 20 it is (65 + 19) / 20 = 4 cycles, and at 20 seconds each the line says 80
  // seconds.
  const int cycles = (s.cap - s.stored + s.perCycle - 1) / s.perCycle;
  const double period = std::max(static_cast<double>(s.perCycle), 1.0);
  out.push_back({kind, "", icon, false, cycles * period});
}

// The seeker pays a cycle while it can; it comes home after the cycle that leaves it with
// nothing, or at the end of the first cycle it cannot pay for.
void AddSeeker(std::vector<ForecastLine>& out, const ForecastState& s) {
  constexpr const char* kIcon = "ui/seed_bag.svg";
  if (!s.seekerAway) {
    // At home, the only news is a bag of finds still to be opened, and it is due at once.
    if (s.seedsWaiting) out.push_back({ForecastKind::SeekerReturn, "", kIcon, false, 0});
    return;
  }
  // At least 1, so the division and the remainder below never divide by zero.
  const int need = std::max(s.seekerNeed, 1);
  const int paid = s.seekerVitality / need;
  const double left = std::max(s.seekerCycleLeft, 0.0);
  // The next find comes when the running cycle ends, and only if the vitality covers that cycle.
  if (paid > 0) out.push_back({ForecastKind::SeekerFind, "", kIcon, false, left});
  // With need 5, vitality 10 pays 2 cycles exactly and ends after the 2nd; vitality 12 also pays 2
  // but ends after the 3rd, which it cannot pay; vitality 3 ends after the 1st. The running cycle
  // counts as the first, so 12 with 20 seconds left and 60-second cycles gives 20 + 2 * 60 = 140
  // seconds.
  const int cycles = paid > 0 && s.seekerVitality % need == 0 ? paid : paid + 1;
  out.push_back({ForecastKind::SeekerReturn, "", "ui/nav_seeker_1.svg", false,
                 left + (cycles - 1) * std::max(s.seekerCycleLength, 0.0)});
}

// The pictures are indexed by the enum's value, so their order has to follow BlessType, and a new
// type needs its picture added here.
const char* BlessIcon(BlessType type) {
  static constexpr const char* kIcons[] = {"ui/bless_fox.svg", "ui/bless_ape.svg",
                                           "ui/bless_eagle.svg", "ui/bless_bear.svg"};
  return kIcons[static_cast<int>(type)];
}

std::string TextOf(const std::string& name) {
  return TranslationService::Get(name);
}

}  // namespace

// The seeker's expedition fields keep their defaults here, so a state straight from the store has
// the seeker at home.
ForecastState Forecast::ReadStored(const fv::DateTime& now) {
  ForecastState s;
  s.now = now;
  s.plots = StoredPlots(now);
  s.animals = StoredAnimals(now);
  // A blessing whose end does not read is given 0 seconds, which makes EndOf drop it; the altar
  // below is given its full cool-down instead.
  s.blessEnd = StoredEnd(Dictionary::BuffTime, now, Bless::kRitualSeconds, 0);
  s.blessType = Bless::StoredType();
  s.altarEnd = StoredEnd(kAltarTimeKey, now, Altar::kCoolDownSeconds, Altar::kCoolDownSeconds);
  s.wood = StoredStorage(Dictionary::WoodStorage, Dictionary::Woodcutter);
  s.stone = StoredStorage(Dictionary::StoneStorage, Dictionary::Miner);
  // A stored list that is empty or does not read counts as no bag waiting.
  s.seedsWaiting =
      fv::Store::HasKey(Dictionary::GetSeeds) &&
      !fv::JsonUtil::FromJson<std::vector<GetItem>>(fv::Store::GetString(Dictionary::GetSeeds), {})
           .empty();
  s.chestTicksLeft = UIMainPanel::kTicksPerChest;
  s.secondsToNextTick = GameManager::kCycleSeconds;
  s.tasksClaimable = StoredClaimableTasks();
  return s;
}

std::vector<ForecastLine> Forecast::Upcoming(const ForecastState& s) {
  std::vector<ForecastLine> out;
  for (const ForecastState::Timed& p : s.plots)
    out.push_back({ForecastKind::Plot, p.name, p.icon, true, SecondsTo(p.readyAt, s.now)});
  for (const ForecastState::Timed& a : s.animals)
    out.push_back({ForecastKind::Animal, a.name, a.icon, true, SecondsTo(a.readyAt, s.now)});
  // An ended blessing and an altar that is ready are nothing to wait for.
  if (s.blessEnd && *s.blessEnd > s.now)
    out.push_back(
        {ForecastKind::Blessing, "", BlessIcon(s.blessType), true, SecondsTo(s.blessEnd, s.now)});
  if (s.altarEnd && *s.altarEnd > s.now)
    out.push_back(
        {ForecastKind::Altar, "", "ui/nav_altar_1.svg", true, SecondsTo(s.altarEnd, s.now)});
  AddStorage(out, ForecastKind::WoodStorage, "icons/wood.svg", s.wood);
  AddStorage(out, ForecastKind::StoneStorage, "icons/stone.svg", s.stone);
  AddSeeker(out, s);
  // The first tick is already under way, so only the others take a full cycle: 3 ticks with 25
  // seconds to the next one and a 60-second cycle give 25 + 2 * 60 = 145 seconds.
  const int ticks = std::max(s.chestTicksLeft, 1);
  out.push_back(
      {ForecastKind::LuckyChest, "", "ui/chest.svg", false,
       std::max(s.secondsToNextTick, 0.0) + (ticks - 1) * double{GameManager::kCycleSeconds}});
  // Stable, so equal times keep the order they were listed in: plots before animals, and each
  // in the village's own order.
  std::stable_sort(out.begin(), out.end(), [](const ForecastLine& a, const ForecastLine& b) {
    // false sorts before true, so the flag is negated to put the wall-clock lines first: a crop
    // due in 900 seconds stands before a storage that is full already.
    return std::tuple(!a.whileClosed, a.seconds) < std::tuple(!b.whileClosed, b.seconds);
  });
  return out;
}

std::vector<ForecastLine> Forecast::BecameReady(const ForecastState& s, const fv::DateTime& since) {
  std::vector<ForecastLine> out;
  auto within = [&](const std::optional<fv::DateTime>& t) {
    // `since` itself is left out and now is counted in, so two absences that meet at one moment do
    // not both report it.
    return t && *t > since && *t <= s.now;
  };
  // Folds a list into one line that carries the name and icon of the first entry that became
  // ready. Of three plots where only the last two did, the second names the line and the count is
  // 2.
  auto counted = [&](ForecastKind kind, const std::vector<ForecastState::Timed>& list) {
    // The count starts at 0 here, not at the struct's default of 1, because it is also the test
    // for the first match and for having anything to say.
    ForecastLine line{kind, "", "", true, 0, 0};
    for (const ForecastState::Timed& t : list) {
      if (!within(t.readyAt)) continue;
      if (line.count++ == 0) {
        line.name = t.name;
        line.icon = t.icon;
      }
    }
    if (line.count > 0) out.push_back(line);
  };
  counted(ForecastKind::Plot, s.plots);
  counted(ForecastKind::Animal, s.animals);
  if (within(s.blessEnd))
    out.push_back({ForecastKind::Blessing, "", BlessIcon(s.blessType), true, 0});
  if (within(s.altarEnd)) out.push_back({ForecastKind::Altar, "", "ui/nav_altar_1.svg", true, 0});
  // Claimable tasks carry no moment, so they are listed whatever `since` is.
  if (s.tasksClaimable > 0)
    out.push_back({ForecastKind::Tasks, "", "ui/icon_task.svg", false, 0, s.tasksClaimable});
  return out;
}

std::string Forecast::Caption(const ForecastLine& line) {
  // There is no default case, so a compiler can warn when a new kind has no caption.
  switch (line.kind) {
    case ForecastKind::Plot:
    case ForecastKind::Animal:
      return TextOf(line.name);
    case ForecastKind::Blessing:
      return TextOf("ForecastBlessing");
    case ForecastKind::Altar:
      return TextOf("ForecastAltar");
    case ForecastKind::WoodStorage:
      return TextOf("ForecastWood");
    case ForecastKind::StoneStorage:
      return TextOf("ForecastStone");
    case ForecastKind::SeekerFind:
      return TextOf("ForecastSeekerFind");
    case ForecastKind::SeekerReturn:
      return TextOf("ForecastSeekerBack");
    case ForecastKind::LuckyChest:
      return TextOf("ForecastChest");
    case ForecastKind::Tasks:
      return TextOf("ForecastTasks");
  }
  return {};
}

std::string Forecast::When(const ForecastLine& line, const fv::DateTime& now) {
  if (line.seconds <= 0) return TextOf("ForecastReady");
  // Play time stands still while the game is closed, so no clock time can be promised and the
  // remaining length is shown instead.
  if (!line.whileClosed)
    return TranslationService::Format("ForecastInPlay", "in {0} of play",
                                      Common::DurationText(line.seconds));
  const fv::DateTime at = now.AddSeconds(line.seconds);
  // A time on another day carries its date, so "9:00" tomorrow does not read as this morning.
  if (at.Date() == now.Date()) return fv::Culture::FormatShortTime(at);
  return fv::Culture::FormatShortDate(at) + " " + fv::Culture::FormatShortTime(at);
}

std::string Forecast::SummaryText(const ForecastLine& line) {
  switch (line.kind) {
    case ForecastKind::Plot:
      return TranslationService::Format("SummaryPlots", "Plots ready to harvest: {0}", line.count);
    case ForecastKind::Animal:
      return TranslationService::Format("SummaryAnimals", "Animals ready: {0}", line.count);
    case ForecastKind::Blessing:
      return TextOf("SummaryBlessing");
    case ForecastKind::Altar:
      return TextOf("SummaryAltar");
    case ForecastKind::Tasks:
      return TranslationService::Format("SummaryTasks", "Tasks to claim: {0}", line.count);
    // BecameReady makes none of the remaining kinds; one passed in from Upcoming falls back to its
    // caption.
    default:
      return Caption(line);
  }
}

int Forecast::PrintReport(std::ostream& out) {
  const fv::DateTime now = fv::Clock::Now();
  const std::vector<ForecastLine> lines = Upcoming(ReadStored(now));
  // Two passes over the one sorted list, wall-clock lines first; a heading with no lines under it
  // gets the "nothing" text.
  for (bool closed : {true, false}) {
    out << TextOf(closed ? "ForecastWhileClosed" : "ForecastWhilePlaying") << "\n";
    bool any = false;
    for (const ForecastLine& line : lines) {
      if (line.whileClosed != closed) continue;
      out << fmt::format("  {}\t{}\n", Caption(line), When(line, now));
      any = true;
    }
    if (!any) out << "  " << TextOf("ForecastNothing") << "\n";
  }
  return 0;
}

}  // namespace flint
