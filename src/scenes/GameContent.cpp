#include "scenes/GameContent.h"

#include "cooking/InventoryContent.h"
#include "economy/EconomyContent.h"
#include "economy/GameManager.h"
#include "farming/FarmContent.h"
#include "farming/SeekerContent.h"
#include "foundation/EventManager.h"
#include "foundation/ModuleLinks.h"
#include "harvest/FishingGame.h"
#include "harvest/HarvestContent.h"
#include "harvest/HarvestManager.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/TranslationService.h"
#include "rewards/RewardsContent.h"
#include "scenes/MainSceneParts.h"
#include "ui/StoryContent.h"
#include "ui/TutorialContent.h"

namespace flint {

bool LoadGameContent(std::vector<std::string>& errors) {
  const size_t before = errors.size();
  std::string textError;
  if (!fv::TranslationService::Load(fv::Paths::Content() + "/text", &textError))
    errors.push_back(fv::Paths::ContentName() + "/text: " + textError);
  // A name one table lacks shows as the bare name in that language: worth a line at start-up,
  // not worth refusing to start.
  for (const std::string& name : fv::TranslationService::MissingNames())
    fv::Log::Warn("the translation \"{}\" is missing from at least one language table", name);
  EconomyContent::Load(errors);
  // Crops need their product and seed items, so they load after the item catalogue.
  FarmContent::Load(errors);
  // The fishing game names its paying worker, so it loads after the workers.
  HarvestContent::Load(errors);
  // Tasks name their reward items, so they load after the item catalogue.
  SeekerContent::Load(errors);
  RewardsContent::Load(errors);
  // The inventory views list catalogue items, so they load after it.
  InventoryContent::Load(errors);
  // Animals must be animal items, and the hunt's worker a worker.
  HusbandryContent::Load(errors);
  // The story's pages take their six texts from the translation tables read above.
  StoryContent::Load(errors);
  TutorialContent::Load(errors);
  return errors.size() == before;
}

void RegisterGameScenes() {
  RegisterMainScene();
  RegisterLoadingScene();
  fv::Engine::AddResetStep("game", ResetGameState);
}

void ResetGameState() {
  ModuleLinks::Reset();
  Tool::EventManager::Clear();
  // Set when a game manager wakes; until then the game reads as a fresh start at 1080 wide.
  GameManager::isCompletedGuide = false;
  GameManager::screenWide = 1080;
  GameManager::UIScale_L = 1;
  GameManager::UIScale_S = 1;
  FishingGame::isStart = false;
  HarvestManager::maxStorage = 0;
  HusbandryManager::maxSpace = 0;
}

}  // namespace flint
