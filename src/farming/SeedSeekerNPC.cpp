#include "farming/SeedSeekerNPC.h"

#include <algorithm>
#include <array>

#include "economy/Dictionary.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "farming/CropType.h"
#include "farming/SeekerContent.h"
#include "farming/SeekerRecord.h"
#include "farming/UISeedSeekerPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/Random.h"
#include "rewards/UIGetItemsPanel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

// Each map draws from one run of the crop kinds, by value.
struct CropRange {
  int first;
  int last;
};
constexpr std::array<CropRange, kMapCount> kMapCrops = {{{0, 3}, {4, 6}, {7, 8}}};

}  // namespace

void SeedSeekerNPC::Awake() {
  NPC::Awake();
  needVitality = SeekerContent::Get().needVitality;
}

void SeedSeekerNPC::Start() {
  maxHarvestInterval = harvestInterval = CycleLength();
  RoadItems();
}

float SeedSeekerNPC::CycleLength() const {
  return NPCData->harvestInterval - NPCData->intervalGrowth * static_cast<float>(level);
}

SeedSeekerNPC::Outlook SeedSeekerNPC::Ahead(double cycleLeft, double cycleLength, int vitality,
                                            int need) {
  need = std::max(need, 1);
  const int paid = std::max(vitality, 0) / need;
  const double left = std::max(cycleLeft, 0.0);
  // A last cycle that leaves some vitality, too little to pay, still runs to its end.
  const int cycles = paid > 0 && vitality % need == 0 ? paid : paid + 1;
  return {paid > 0, left, left + (cycles - 1) * std::max(cycleLength, 0.0)};
}

void SeedSeekerNPC::Update() {
  if (!isSeeking) return;
  timer += fv::Time::deltaTime();
  if (timer > 1.0f) {
    // Whole seconds only: the time shown on the panel ticks like a clock.
    timer = 0;
    harvestInterval -= 1.0f;
    if (harvestInterval <= 0) SeekResult();
  }
}

void SeedSeekerNPC::SeekResult() {
  if (nowVitality >= needVitality) {
    maxHarvestInterval = harvestInterval = CycleLength();
    GetSeed(RandomSeed());
    // Stored under the worker's own name, which is "SeekerVitality": one key for both.
    VitalityCount(-needVitality);
    if (nowVitality > 0) return;
  }
  EndSeeking();
}

std::string SeedSeekerNPC::RandomSeed() const {
  const int map = static_cast<int>(nowMap);
  const CropRange range =
      map >= 0 && map < kMapCount ? kMapCrops[static_cast<size_t>(map)] : kMapCrops[0];
  const int kind = fv::Random::Range(range.first, range.last + 1);
  return std::string(kCropNames[static_cast<size_t>(kind)]) + "Seed";
}

void SeedSeekerNPC::GetSeed(const std::string& seedName) {
  auto found = std::find_if(getSeeds.begin(), getSeeds.end(), [&](const GetItem& g) {
    return g.itemName.find(seedName) != std::string::npos;
  });
  if (found == getSeeds.end()) {
    getSeeds.emplace_back(seedName, 1);
  } else {
    ++found->getCount;
  }
  SaveItems();
  if (seedBag) seedBag->SetActive(true);
}

void SeedSeekerNPC::RoadItems() {
  getSeeds.clear();
  const fv::StoredRecord<std::vector<GetItem>> finds = SeekerRecord::Finds();
  if (finds.Has()) {
    if (auto stored = finds.Read()) {
      // A find of no seeds or fewer would take seeds from the stock when it is credited.
      for (GetItem& find : *stored) {
        if (find.getCount > 0) {
          getSeeds.push_back(std::move(find));
        } else {
          fv::Log::Warn("stored GetSeeds entry {} x{} is not a find; skipped", find.itemName,
                        find.getCount);
        }
      }
    } else {
      // The text stays in the log, so the lost finds can still be credited by hand.
      fv::Log::Warn("stored GetSeeds \"{}\" does not parse; the seeker starts with no finds",
                    fv::Log::Excerpt(finds.Text()));
    }
  }
  if (!GameManager::isCompletedGuide) getSeeds.emplace_back("WheatSeed", 1);
  if (seedBag) seedBag->SetActive(!getSeeds.empty());
}

void SeedSeekerNPC::SaveItems() {
  SeekerRecord::Finds().Write(getSeeds);
}

void SeedSeekerNPC::BeginSeeking(MapType map) {
  if (nowVitality < needVitality) {
    UITipsPanel::Show(TipType::StaminaTip);
    return;
  }
  nowMap = map;
  isSeeking = true;
  transform()->SetLocalScale({0, 0, 0});
}

void SeedSeekerNPC::EndSeeking() {
  isSeeking = false;
  if (panel) {
    panel->GetAndBack();
  } else {
    transform()->SetLocalScale({-kHomeScale, kHomeScale, kHomeScale});
  }
}

void SeedSeekerNPC::GetItems() {
  isSeeking = false;
  if (getSeeds.empty()) return;
  UIMrg* mrg = UIMrg::Instance();
  // Without the display nothing would credit them, so the finds wait rather than vanish.
  if (!mrg || !mrg->GetItems()) return;
  if (seedBag) seedBag->SetActive(false);
  mrg->GetItems()->ShowItem(getSeeds);
  ClearItems();
}

void SeedSeekerNPC::ClearItems() {
  getSeeds.clear();
  SeekerRecord::Finds().Delete();
}

}  // namespace flint
