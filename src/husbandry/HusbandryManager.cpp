#include "husbandry/HusbandryManager.h"

#include <algorithm>
#include <limits>

#include "economy/Building.h"
#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "foundation/PoolManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/PenRecord.h"
#include "husbandry/UICaughtPanel.h"
#include "husbandry/UISelectAnimalPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "ui/GameCamera.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint {

void HusbandryManager::Awake() {
  if (animalDatas.empty()) animalDatas = HusbandryContent::Get().animals;
  animalDictionary.clear();
  for (const AnimalData& a : animalDatas)
    if (!animalDictionary.emplace(a.name, &a).second)
      fv::Log::Error("the animal {} is in the catalogue twice", a.name);
}

void HusbandryManager::Start() {
  Load();
  InitMaxSpace();
}

// However many requests one frame collects before this point, they end in a single write.
void HusbandryManager::LateUpdate() {
  if (!saveRequested_) return;
  SaveAllAnimal();
}

int HusbandryManager::RoomAtTop(const BuildingData* hut) {
  return hut ? hut->attrib + hut->maxLevel * hut->growthCount : 0;
}

// Without a house the space is 0, and IsFull then reports even an empty pen as full (0 >= 0).
void HusbandryManager::InitMaxSpace() {
  maxSpace = husbandryHouse ? husbandryHouse->AttribValue(husbandryHouse->level) : 0;
}

const AnimalData* HusbandryManager::FindAnimal(const std::string& name) const {
  auto it = animalDictionary.find(name);
  return it == animalDictionary.end() ? nullptr : it->second;
}

bool HusbandryManager::CanPlace(const std::string& animalName) const {
  const AnimalData* kind = FindAnimal(animalName);
  return kind && kind->template_ && PoolManager::Find(kind->template_);
}

fv::DateTime HusbandryManager::FrameNow() {
  // The clock is moved between frames only (the frame's own step, a test, the scenario
  // runner), so one reading serves the whole frame.
  if (nowFrame_ != fv::Time::frameCount()) {
    now_ = fv::Clock::Now();
    nowFrame_ = fv::Time::frameCount();
  }
  return now_;
}

fv::Vector3 HusbandryManager::RandomSpot() const {
  return {fv::Random::Range(minWalkRange.x, maxWalkRange.x),
          fv::Random::Range(minWalkRange.y, maxWalkRange.y), 0};
}

HusbandryManager::Stall HusbandryManager::StallAt(size_t index, size_t count, fv::Vector2 min,
                                                  fv::Vector2 max) {
  constexpr float kOpen = std::numeric_limits<float>::max();
  Stall st;
  st.min = min;
  st.max = max;
  st.tagMin = {-kOpen, -kOpen};
  st.tagMax = {kOpen, kOpen};
  if (count <= 1 || index >= count) return st;
  // As few rows as four to a row allow; the first rows take the odd ones.
  const size_t rows = (count + kStallsPerRow - 1) / kStallsPerRow;
  const size_t base = count / rows, extra = count % rows;
  size_t row = 0, first = 0;
  for (; row < rows; ++row) {
    const size_t inRow = base + (row < extra ? 1 : 0);
    if (index < first + inRow) break;
    first += inRow;
  }
  const size_t inRow = base + (row < extra ? 1 : 0), col = index - first;
  const float width = (max.x - min.x) / static_cast<float>(inRow);
  const float height = (max.y - min.y) / static_cast<float>(rows);
  const fv::Vector2 cellMin{min.x + width * static_cast<float>(col),
                            max.y - height * static_cast<float>(row + 1)};
  const fv::Vector2 cellMax{cellMin.x + width, cellMin.y + height};
  st.row = static_cast<int>(row);
  const float mx = std::min(kStallMarginX, width / 2), my = std::min(kStallMarginY, height / 2);
  st.min = {cellMin.x + mx, cellMin.y + my};
  st.max = {cellMax.x - mx, cellMax.y - my};
  // A tag keeps clear of its neighbours' only where it has neighbours: across the inner edges
  // of its cell, and between its row and the next. The row in front keeps its tags below the
  // back edge of its cell, the row behind keeps its own a tag's height higher.
  // A little more than half a tag from each inner edge, so neighbours never quite touch.
  constexpr float kGap = 0.02f;
  if (col > 0) st.tagMin.x = cellMin.x + kTagHalfWidth + kGap;
  if (col + 1 < inRow) st.tagMax.x = cellMax.x - kTagHalfWidth - kGap;
  if (st.tagMin.x > st.tagMax.x) st.tagMin.x = st.tagMax.x = (cellMin.x + cellMax.x) / 2;
  if (row > 0) st.tagMax.y = cellMax.y + kTagAbove - kGap;
  if (row + 1 < rows)
    st.tagMin.y = cellMax.y + kTagAbove - std::max(height - kTagHeight - kGap, 0.0f);
  return st;
}

HusbandryManager::Stall HusbandryManager::StallOf(const Animal* animal) const {
  const fv::Vector2 min{minWalkRange.x, minWalkRange.y}, max{maxWalkRange.x, maxWalkRange.y};
  for (size_t i = 0; i < animals_.size(); ++i)
    if (animals_[i].get() == animal) return StallAt(i, animals_.size(), min, max);
  return StallAt(0, 1, min, max);
}

fv::Vector3 HusbandryManager::RandomSpotIn(const Stall& stall) {
  return {fv::Random::Range(stall.min.x, stall.max.x), fv::Random::Range(stall.min.y, stall.max.y),
          0};
}

Animal* HusbandryManager::Place(const std::shared_ptr<LivestockInfo>& info, size_t total) {
  if (!CanPlace(info->name)) return nullptr;
  // It starts in the stall it will have once the `total` animals coming are placed, so a pen
  // loaded whole opens with every animal at home.
  total = std::max(total, animals_.size() + 1);
  const Stall stall = StallAt(animals_.size(), total, {minWalkRange.x, minWalkRange.y},
                              {maxWalkRange.x, maxWalkRange.y});
  fv::GameObject* go =
      PoolManager::GetPreparedObjectHide(FindAnimal(info->name)->template_, RandomSpotIn(stall));
  Animal* animal = go ? go->GetComponent<Animal>() : nullptr;
  if (!animal) {
    if (go) go->SetActive(false);
    return nullptr;
  }
  animals_.emplace_back(animal);
  if (!animal->Init(info)) {
    animals_.pop_back();
    go->SetActive(false);
    return nullptr;
  }
  livestockList.push_back(info);
  Restall();
  return animal;
}

void HusbandryManager::Restall() {
  for (const fv::Ref<Animal>& animal : animals_)
    if (animal) animal->StallChanged();
}

std::optional<std::vector<LivestockInfo>> HusbandryManager::StoredAnimals(const BuildingData* hut) {
  const fv::StoredRecord<std::vector<LivestockInfo>> animals = PenRecord::Animals(RoomAtTop(hut));
  if (!animals.Has()) return std::vector<LivestockInfo>{};
  // Within the pen's room as a start reads it, but nothing is written back here.
  return animals.Peek();
}

void HusbandryManager::Load() {
  livestockList.clear();
  animals_.clear();
  kept_.clear();
  // Never more animals than the pen can hold: a runaway list is cut to its room at once.
  const BuildingData* hut = husbandryHouse ? husbandryHouse->buildingData : nullptr;
  const fv::StoredRecord<std::vector<LivestockInfo>> pen = PenRecord::Animals(RoomAtTop(hut));
  if (pen.Has()) {
    const auto stored = pen.Read();
    if (!stored)
      fv::Log::Warn("stored Husbandry \"{}\" is no animal list; the pen starts empty",
                    fv::Log::Excerpt(pen.Text()));
    const size_t total = stored ? stored->size() : 0;
    for (const LivestockInfo& record : stored ? *stored : std::vector<LivestockInfo>{}) {
      if (Place(std::make_shared<LivestockInfo>(record), total)) continue;
      fv::Log::Warn("a stored {} cannot be placed (no such animal or no pool); it is kept aside",
                    record.name);
      kept_.push_back(record);
    }
  }
  RefreshTip();
  // Records an animal rebased while loading are written now, with the whole list.
  if (saveRequested_) SaveAllAnimal();
}

bool HusbandryManager::SpawnAnimal(const std::string& animalName) {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(animalName, 1.0f);
  const AnimalData* kind = FindAnimal(animalName);
  if (!kind || !CanPlace(animalName)) {
    fv::Log::Warn("cannot place a {}: no such animal or no pool for it", animalName);
    return false;
  }
  // Readiness is stored as a moment, not as time left: with a growthTime of 90, an animal placed
  // at 10:00:00 gets the text for 10:01:30.
  const std::string ready =
      fv::Culture::FormatGeneral(fv::Clock::Now().AddSeconds(kind->growthTime));
  if (!Place(std::make_shared<LivestockInfo>(animalName, ready, kind->harvestCount))) return false;
  SaveAllAnimal();
  RefreshTip();
  return true;
}

void HusbandryManager::HarvestAll() {
  if (GameManager* gm = GameManager::Instance()) gm->AddNum();
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("ClickObj", 1.0f);
  meatHarvestCount = 0;
  // An animal on its last harvest leaves the list while we walk it.
  const std::vector<fv::Ref<Animal>> snapshot = animals_;
  fv::Transform* first = nullptr;
  for (const fv::Ref<Animal>& animal : snapshot) {
    if (!animal || !animal->gameObject()->activeInHierarchy()) continue;
    if (!first && animal->isHarvest) first = animal->transform();
    animal->Harvest();
  }
  if (GameManager* gm = GameManager::Instance()) {
    gm->MeatCount(meatHarvestCount);
    // One rise for the whole harvest, over the first animal that gave.
    if (first) gm->ShowGain(first, meatHarvestCount);
  }
  // Written with the meat: a restart can never pay the same harvest again.
  SaveAllAnimal();
  RefreshTip();
}

void HusbandryManager::RemoveAnimal(Animal* animal) {
  std::erase_if(animals_, [animal](const fv::Ref<Animal>& a) { return a.get() == animal; });
  if (animal && animal->info) std::erase(livestockList, animal->info);
  Restall();
}

void HusbandryManager::SaveAllAnimal() {
  saveRequested_ = false;
  std::vector<LivestockInfo> all;
  all.reserve(livestockList.size() + kept_.size());
  for (const auto& info : livestockList) all.push_back(*info);
  all.insert(all.end(), kept_.begin(), kept_.end());
  const BuildingData* hut = husbandryHouse ? husbandryHouse->buildingData : nullptr;
  PenRecord::Animals(RoomAtTop(hut)).Write(all);
}

// The tip belongs to a pen with no placed animal; records in kept_ do not count.
void HusbandryManager::RefreshTip() {
  if (animalTip && animalTip->activeSelf() != livestockList.empty())
    animalTip->SetActive(livestockList.empty());
}

void HusbandryManager::StartHuntingGame() {
  if (hunting_) return;
  hunting_ = true;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("ClickObj", 1.0f);
  fv::Ref<HusbandryManager> self(this);
  UIMainPanel::ChangeBehindCurtains(
      gameObject(),
      [self] {
        if (GameCamera* cam = GameCamera::Instance()) cam->MoveToHuntingGame();
        if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel))
          main->HideAllUI(self && self->huntingGame ? self->huntingGame->shore : nullptr);
        if (self && self->huntingGame) self->huntingGame->PlaceEdges();
      },
      [self] {
        if (!self) return;
        if (self->caughtPanel) self->caughtPanel->SetReady();
        if (BackManager* audio = BackManager::Instance()) audio->PlayGameMusic(self->huntBgm);
      });
}

void HusbandryManager::EndHuntingGame() {
  if (!hunting_) return;
  if (BackManager* audio = BackManager::Instance()) audio->EndGameMusic(kPenArea);
  if (huntingGame) huntingGame->GameEnd();
  fv::Ref<HusbandryManager> self(this);
  UIMainPanel::ChangeBehindCurtains(
      gameObject(),
      [self] {
        if (!self) return;
        if (self->caughtPanel) self->caughtPanel->gameObject()->SetActive(false);
        if (GameCamera* cam = GameCamera::Instance()) cam->MoveToHusbandry();
        if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel)) main->ShowAllUI();
      },
      [self] {
        if (self) self->hunting_ = false;
      });
}

}  // namespace flint
