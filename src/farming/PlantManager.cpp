/*
 * Looks after the farm's plots and crop catalogue. Awake builds the name index before Start
 * initialises the plots, and HarvestAll later passes one tap on to the plots in groundList. The
 * index points into cropList, so that vector must not be changed or resized after InitCrops
 * without indexing it again.
 */
#include "farming/PlantManager.h"

#include "economy/Building.h"
#include "economy/GameManager.h"
#include "farming/FarmContent.h"
#include "farming/Ground.h"
#include "foundation/BackManager.h"
#include "platform/core/Log.h"
#include "rewards/TaskManager.h"

namespace flint {

void PlantManager::Awake() {
  InitCrops();
}

void PlantManager::Start() {
  InitGround();
}

// Level 3 initialises groundList[2] again; a level of 0 or one beyond the list does nothing.
void PlantManager::FarmHouseUpgraded(int level) {
  const int index = level - 1;
  if (index >= 0 && index < static_cast<int>(groundList.size()))
    groundList[static_cast<size_t>(index)]->Init();
}

// Authored crops win over the content's. When a name occurs twice, the first entry stays in the
// index and the second is only logged.
void PlantManager::InitCrops() {
  if (cropList.empty()) cropList = FarmContent::Get().crops;
  cropDictionary.clear();
  for (const CropData& crop : cropList)
    if (!cropDictionary.emplace(crop.name, &crop).second)
      fv::Log::Error("the crop {} is in the catalogue twice", crop.name);
}

void PlantManager::InitGround() {
  for (Ground* ground : groundList)
    if (ground) ground->Init();
}

const CropData* PlantManager::FindCrop(const std::string& name) const {
  auto it = cropDictionary.find(name);
  return it == cropDictionary.end() ? nullptr : it->second;
}

void PlantManager::HarvestAll() {
  if (GameManager* gm = GameManager::Instance()) gm->AddNum();
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Harvest", 1.0f);
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddTaskProgress(TaskType::CropsTask, 1);
  for (Ground* ground : groundList)
    if (ground) ground->Harvest();
}

}  // namespace flint
