#include "husbandry/HusbandryManager.h"

#include <algorithm>

#include "economy/Building.h"
#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "foundation/GameCamera.h"
#include "foundation/ModuleLinks.h"
#include "foundation/PoolManager.h"
#include "husbandry/Animal.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/UICaughtPanel.h"
#include "husbandry/UISelectAnimalPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/time/Random.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint {

void HusbandryManager::Awake() {
  if (animalDatas.empty()) animalDatas = HusbandryContent::Get().animals;
  animalDictionary.clear();
  for (const AnimalData& a : animalDatas)
    if (!animalDictionary.emplace(a.name, &a).second)
      fv::Log::Error("the animal {} is in the catalogue twice", a.name);

  fv::Ref<HusbandryManager> self(this);
  ModuleLinks::OnBuildingUpgraded(ModuleType::Husbandry) = [self](Building&) {
    if (self) self->InitMaxSpace();
  };
  ModuleLinks::serviceActions["Husbandry"] = [] {
    UIMrg* mrg = UIMrg::Instance();
    if (mrg && mrg->SelectAnimalPanel()) mrg->SelectAnimalPanel()->Active();
  };
  ModuleLinks::startHunting = [self] {
    if (self) self->StartHuntingGame();
  };
}

void HusbandryManager::OnDestroy() {
  ModuleLinks::OnBuildingUpgraded(ModuleType::Husbandry) = nullptr;
  ModuleLinks::serviceActions.erase("Husbandry");
  ModuleLinks::startHunting = nullptr;
}

void HusbandryManager::Start() {
  Load();
  InitMaxSpace();
}

void HusbandryManager::LateUpdate() {
  if (!saveRequested_) return;
  SaveAllAnimal();
}

int HusbandryManager::RoomAtTop(const BuildingData* hut) {
  return hut ? hut->attrib + hut->maxLevel * hut->growthCount : 0;
}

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

Animal* HusbandryManager::Place(const std::shared_ptr<LivestockInfo>& info) {
  if (!CanPlace(info->name)) return nullptr;
  fv::GameObject* go =
      PoolManager::GetPreparedObjectHide(FindAnimal(info->name)->template_, RandomSpot());
  Animal* animal = go ? go->GetComponent<Animal>() : nullptr;
  if (!animal || !animal->Init(info)) {
    if (go) go->SetActive(false);
    return nullptr;
  }
  animals_.emplace_back(animal);
  livestockList.push_back(info);
  return animal;
}

void HusbandryManager::Load() {
  livestockList.clear();
  animals_.clear();
  kept_.clear();
  if (fv::Store::HasKey(Dictionary::Husbandry)) {
    // Never more animals than the pen can hold: a runaway list is cut to its room at once.
    const BuildingData* hut = husbandryHouse ? husbandryHouse->buildingData : nullptr;
    const fv::StoredRecord<std::vector<LivestockInfo>> record(Dictionary::Husbandry,
                                                              LivestockListBounds(RoomAtTop(hut)));
    const auto stored = record.Read();
    if (!stored)
      fv::Log::Warn("stored Husbandry \"{}\" is no animal list; the pen starts empty",
                    fv::Log::Excerpt(fv::Store::GetString(Dictionary::Husbandry)));
    for (const LivestockInfo& record : stored ? *stored : std::vector<LivestockInfo>{}) {
      if (Place(std::make_shared<LivestockInfo>(record))) continue;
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
  for (const fv::Ref<Animal>& animal : snapshot)
    if (animal && animal->gameObject()->activeInHierarchy()) animal->Harvest();
  if (GameManager* gm = GameManager::Instance()) gm->MeatCount(meatHarvestCount);
  // Written with the meat: a restart can never pay the same harvest again.
  SaveAllAnimal();
  RefreshTip();
}

void HusbandryManager::RemoveAnimal(Animal* animal) {
  std::erase_if(animals_, [animal](const fv::Ref<Animal>& a) { return a.get() == animal; });
  if (animal && animal->info) std::erase(livestockList, animal->info);
}

void HusbandryManager::SaveAllAnimal() {
  saveRequested_ = false;
  std::vector<LivestockInfo> all;
  all.reserve(livestockList.size() + kept_.size());
  for (const auto& info : livestockList) all.push_back(*info);
  all.insert(all.end(), kept_.begin(), kept_.end());
  fv::Store::SetString(Dictionary::Husbandry, fv::JsonUtil::ToJson(all));
}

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
      [] {
        if (GameCamera* cam = GameCamera::Instance()) cam->MoveToHuntingGame();
        if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel)) main->HideAllUI();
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
