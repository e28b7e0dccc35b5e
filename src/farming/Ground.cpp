/*
 * Carries a plot through planting, growth and harvest, with the stored record as the source of
 * truth. Init reads the record, opens the plot if the farm building allows it, and resumes or
 * finishes the crop by comparing its stored ready time with the clock. From then on Plant and
 * Harvest change groundData, save it and start the timer, whose callbacks move the bar and at the
 * end mark the crop ready. The display methods read groundData, nowCrop and isHarvest, so they
 * must run after those are set. PlantManager has to exist before Init, because crops are looked up
 * there.
 */
#include "farming/Ground.h"

#include <algorithm>
#include <cmath>

#include "altar/Bless.h"
#include "economy/Building.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/UIBuildingPanel.h"
#include "farming/FarmRecord.h"
#include "farming/PlantManager.h"
#include "farming/UIGroundDetailPanel.h"
#include "farming/UISelectSeedPanel.h"
#include "foundation/Common.h"
#include "foundation/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"
#include "ui/WorldSlider.h"

namespace flint {
namespace {

void Show(fv::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
void Show(fv::Component* c, bool on) {
  if (c) Show(c->gameObject(), on);
}
void SetText(fv::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

// Init goes back to this copy when a stored record cannot be used, since by a second Init
// groundData may hold running values.
void Ground::Awake() {
  authored_ = groundData;
  hasAuthored_ = true;
}

std::string Ground::Key() const {
  return KeyFor(transform()->GetSiblingIndex());
}

// The sibling index is the record's identity, so reordering the farm's children, or putting
// another object before the plots, would hand plots each other's records.
fv::StoredRecord<GroundData> Ground::Record() const {
  return FarmRecord::Plot(transform()->GetSiblingIndex());
}

std::string Ground::KeyFor(int siblingIndex) {
  return FarmRecord::Plot(siblingIndex).key();
}

// A 60 s crop on a level 3 plot takes 60 - 3 * 5 = 45 s. A 10 s crop at level 2 would reach 0, so
// the floor holds it at 1 s.
float Ground::GrowthSecondsFor(int cropSeconds, int plotLevel) {
  return std::max(
      static_cast<float>(cropSeconds) - kSecondsSavedPerLevel * static_cast<float>(plotLevel),
      kShortestGrowthSeconds);
}

float Ground::GrowthSeconds() const {
  return nowCrop ? GrowthSecondsFor(nowCrop->harvestTime, groundData.level) : 0;
}

void Ground::ResetFresh() {
  groundData.level = 0;
  groundData.crop.clear();
  groundData.harvestTime = GroundData::kNeverPlanted;
  groundData.harvestCount = 0;
  status = GroundStatus::Lock;
}

std::optional<GroundData> Ground::Stored(int index, GroundData record) {
  // Read within the record's bounds as the plot reads it, but nothing is written back here.
  return FarmRecord::Plot(index).Peek(std::move(record));
}

Common::Wait Ground::ReadyWait(const GroundData& record, float growthSeconds,
                               const std::string& what, const fv::DateTime& now) {
  // As the pen's animals do: a clock moved back never makes the crop wait more than one
  // growth, and a ready time that does not read starts one rather than ripening at once.
  return Common::ReadWait(what, record.harvestTime, growthSeconds, growthSeconds, now);
}

// groundData is assigned only once every check has passed, so a refused record leaves it untouched
// for Init to reset.
bool Ground::LoadStored() {
  const fv::StoredRecord<GroundData> plot = Record();
  const std::string& key = plot.key();
  std::optional<GroundData> stored = plot.Read(groundData);
  if (!stored) {
    fv::Log::Warn("stored {} \"{}\" is no plot record; the plot starts fresh", key,
                  fv::Log::Excerpt(plot.Text()));
    return false;
  }
  GroundData read = *stored;
  PlantManager* pm = PlantManager::Instance();
  // The crop must be in the catalogue, because Init uses the result of the same lookup without
  // checking it. With no PlantManager a planted record is refused too.
  if (!read.crop.empty() && !(pm && pm->FindCrop(read.crop))) {
    fv::Log::Warn("stored {} grows \"{}\", which is no crop; the plot starts fresh", key,
                  read.crop);
    return false;
  }
  // Only the level is impossible; the crop and its times are still the player's. The mended
  // record is stored, as every other mended value is.
  const int level =
      Common::ClampStored(key + " level", read.level, 0, PlantManager::groundMaxLevel);
  const bool mended = level != read.level;
  read.level = level;
  groundData = read;
  if (mended) plot.Write(groundData);
  return true;
}

void Ground::Init() {
  if (Record().Has()) {
    if (!LoadStored()) {
      if (hasAuthored_) groundData = authored_;
      ResetFresh();
    }
  } else {
    ResetFresh();
  }
  // Must come before the sprite and the level test below: a fresh plot has level 0 here and may
  // become 1. The opening is not saved, but is worked out again on each Init.
  UnlockGround();
  ShowGroundSprite();

  isHarvest = false;
  nowCrop = nullptr;
  if (groundData.level > 0) {
    CreateTimer();
    status = GroundStatus::Free;
    if (!groundData.crop.empty()) {
      // A non-empty crop can only have come through LoadStored, as ResetFresh clears it, so the
      // lookup is known to succeed.
      nowCrop = PlantManager::Instance()->FindCrop(groundData.crop);
      // A crop already harvested once regrows from its grown figures, so the seedling belongs to
      // the first cycle alone.
      if (groundData.harvestCount <= 0) {
        ShowSeedling();
      } else {
        ShowCropByCount();
      }
      ShowCounter();
      const Common::Wait wait =
          ReadyWait(groundData, GrowthSeconds(), Key() + " ready time", fv::Clock::Now());
      // Without storing the mended time, an unreadable one would start a full growth again at
      // every launch.
      if (wait.mended) {
        groundData.harvestTime = fv::Culture::FormatGeneral(wait.end);
        SaveData();
      }
      const double remaining = wait.secondsLeft;
      if (remaining > 0) {
        // Passing the full growth lets the bar resume part filled: with 30 s left of 45 it starts
        // at (45 - 30) / 45, a third.
        StartTiming(static_cast<float>(remaining), GrowthSeconds());
      } else {
        if (timer && timer->isTimer) timer->destory();
        isHarvest = true;
        ShowCropByCount();
        ShowUIByCrop();
      }
      // A ripe crop counts as Using as well; Selected tells the two apart by isHarvest.
      status = GroundStatus::Using;
    } else {
      if (timer && timer->isTimer) timer->destory();
      Show(seedling, false);
      HideAllCrop();
      ShowCounter();
    }
  }
  ShowUIByCrop();
}

void Ground::UnlockGround() {
  PlantManager* pm = PlantManager::Instance();
  const Building* farm = pm ? pm->building : nullptr;
  if (farm && farm->level >= groundData.needLevel)
    groundData.level = groundData.level < 2 ? 1 : groundData.level;
}

void Ground::ShowGroundSprite() {
  PlantManager* pm = PlantManager::Instance();
  if (!spriteRenderer || !pm) return;
  const auto& sprites = pm->groundSpriteList;
  const size_t level = static_cast<size_t>(groundData.level);
  if (level < sprites.size()) spriteRenderer->SetSprite(fv::Sprite::Load(sprites[level]));
}

// Tapping one ripe plot goes through PlantManager::HarvestAll, not this plot's own Harvest.
void Ground::Selected() {
  UIMrg* mrg = UIMrg::Instance();
  switch (status) {
    case GroundStatus::Using:
      if (isHarvest) {
        if (PlantManager* pm = PlantManager::Instance()) pm->HarvestAll();
      } else if (mrg && mrg->GroundDetailPanel()) {
        mrg->GroundDetailPanel()->Active(this);
      }
      break;
    case GroundStatus::Free:
      if (mrg && mrg->SelectSeedPanel()) mrg->SelectSeedPanel()->Active(this);
      break;
    case GroundStatus::Lock: {
      PlantManager* pm = PlantManager::Instance();
      if (mrg && mrg->BuildingPanel() && pm && pm->building)
        mrg->BuildingPanel()->Active(pm->building);
      UITipsPanel::Show(TipType::LockTip);
      break;
    }
  }
}

// nowCrop keeps the address of `crop`, so the caller must pass an entry that outlives the
// planting. It is set first because GrowthSeconds gives 0 without it.
void Ground::Plant(const CropData& crop) {
  nowCrop = &crop;
  groundData.crop = crop.name;
  const float growth = GrowthSeconds();
  groundData.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(growth));
  groundData.harvestCount = 0;
  isHarvest = false;
  ShowCounter();
  ShowSeedling();
  SaveData();
  status = GroundStatus::Using;
  ShowUIByCrop();
  // The tutorial cannot ask the player to wait out a real cycle; the stored time stays the full
  // one.
  const float shown = GameManager::isCompletedGuide ? growth : kTutorialGrowthSeconds;
  StartTiming(shown, shown);
}

void Ground::Harvest() {
  if (!nowCrop || !isHarvest) return;
  isHarvest = false;
  if (slider) slider->SetValue(0);

  const int amount = GetCrop();
  if (ItemManager* items = ItemManager::Instance()) items->AddItemCount(nowCrop->name, amount);
  if (GameManager* gm = GameManager::Instance(); gm && nowCrop->uiTemplate) {
    // Only the icons are capped: a yield of 11 adds 11 to the stock but flies 6.
    gm->HarvestItemAni(transform(), TargetPos::Bag, nowCrop->uiTemplate,
                       std::clamp(amount, 1, kMaxFlyingIcons));
    gm->ShowGain(transform(), amount);
  }

  // Sets how many figures the next ripening shows, one per plot level up to kCropFigures.
  groundData.cropCount = GameManager::isCompletedGuide ? groundData.level : 1;
  groundData.harvestCount = fv::SaturatingAdd(groundData.harvestCount, 1);
  ShowCounter();
  // A crop with harvestCount 3 regrows after its first and second harvest and frees the plot after
  // the third.
  if (groundData.harvestCount < nowCrop->harvestCount) {
    const float growth = GrowthSeconds();
    groundData.harvestTime = fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(growth));
    StartTiming(growth, growth);
  } else {
    nowCrop = nullptr;
    groundData.crop.clear();
    groundData.harvestCount = 0;
    ShowCounter();
    status = GroundStatus::Free;
    HideAllCrop();
  }
  // One write covers both outcomes, so it has to follow the branch that sets the next ready time
  // or clears the crop.
  SaveData();
  ShowUIByCrop();
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report("HarvestCrop");
}

// Levels 1 and 2 give factor 1, levels 3 and 4 give 2. The blessing is added after multiplying, so
// level 3 with a roll of 5 and the Fox gives 2 * 5 + 1 = 11. Needs nowCrop set.
int Ground::GetCrop() {
  const int r = fv::Random::Range(nowCrop->minCount, nowCrop->maxCount);
  const int levelFactor = (groundData.level + 1) / 2;
  return fv::SaturatingAdd(fv::SaturatingMul(levelFactor, r), BuffCount());
}

int Ground::BuffCount() const {
  // A blessing that never ran or has run out has no kind, so it gives the plain yield.
  Bless* bless = Bless::Instance();
  return bless && bless->nowBlessType == BlessType::Fox ? 1 : 0;
}

// harvestTime is left alone, so a crop already growing keeps its ready time.
void Ground::Upgrade() {
  if (groundData.level >= PlantManager::groundMaxLevel) return;
  ++groundData.level;
  ShowGroundSprite();
  SaveData();
}

void Ground::SaveData() {
  Record().Write(groundData);
}

void Ground::CreateTimer() {
  if (!timer)
    timer = Timer::createTimer("GroundTime" + std::to_string(transform()->GetSiblingIndex()));
}

void Ground::StartTiming(float seconds) {
  StartTiming(seconds, seconds);
}

void Ground::StartTiming(float seconds, float cycleSeconds) {
  CreateTimer();
  totalTime = seconds;
  // Keeps the cycle at least as long as the wait, so the bar never starts below zero.
  cycleSeconds_ = std::max(cycleSeconds, seconds);
  timer->StartFor(this, seconds, &Ground::OnComplete, &Ground::OnProcess);
  // Draws the bar and time at once instead of leaving the last cycle's values until the timer
  // reports.
  OnProcess(0);
}

// `p` is the seconds elapsed since StartTiming, not a fraction.
void Ground::OnProcess(float p) {
  // A cycle resumed at start-up began before this timer did: the bar continues where it stood.
  const float left = std::max(totalTime - p, 0.0f);
  if (slider) slider->SetValue((cycleSeconds_ - left) / cycleSeconds_);
  shownTime_.Show(timeText, left);
}

// Nothing is saved here: after a restart Init finds the crop ripe from its stored ready time.
void Ground::OnComplete() {
  isHarvest = true;
  ShowCropByCount();
  ShowUIByCrop();
}

void Ground::ShowSeedling() {
  HideAllCrop();
  if (!seedling) return;
  if (nowCrop && !nowCrop->gameSprites.empty())
    seedling->SetSprite(fv::Sprite::Load(nowCrop->gameSprites[0]));
  Show(seedling, true);
}

void Ground::ShowCropByCount() {
  Show(seedling, false);
  // A count of 0 still shows one figure. Figures beyond the count are not hidden here; that is
  // left to HideAllCrop.
  const int n = std::clamp(groundData.cropCount, 1, kCropFigures);
  for (int i = 0; i < n && i < static_cast<int>(cropImgList.size()); ++i) {
    fv::SpriteRenderer* figure = cropImgList[static_cast<size_t>(i)];
    if (!figure) continue;
    if (nowCrop && nowCrop->gameSprites.size() > 1)
      figure->SetSprite(fv::Sprite::Load(nowCrop->gameSprites[1]));
    Show(figure, true);
  }
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report("Wait");
}

void Ground::HideAllCrop() {
  for (int i = 0; i < kCropFigures && i < static_cast<int>(cropImgList.size()); ++i)
    Show(cropImgList[static_cast<size_t>(i)], false);
}

void Ground::ShowCounter() {
  SetText(harvestCountText, nowCrop ? "(" + std::to_string(groundData.harvestCount) + "/" +
                                          std::to_string(nowCrop->harvestCount) + ")"
                                    : "");
}

// An open plot shows exactly one of sow tip, harvest tip or bar, and a locked one shows none.
void Ground::ShowUIByCrop() {
  const bool open = groundData.level > 0;
  Show(sowTip, open && !nowCrop);
  Show(harvestTip, open && nowCrop && isHarvest);
  Show(slider, open && nowCrop && !isHarvest);
  // The time text is an interface label over the bar, so it goes with it.
  Show(timeText, open && nowCrop && !isHarvest);
}

}  // namespace flint
