#include "scenes/GameContent.h"

#include "foundation/EventManager.h"
#include "foundation/Modules.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/text/TranslationService.h"
#include "scenes/MainSceneParts.h"
#include "scenes/ModuleList.h"
#include "ui/StoryContent.h"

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
  // A test may have installed a module of its own beside the game's.
  if (Modules::All().empty()) Modules::Install(GameModuleList());
  for (GameModule* module : Modules::All()) module->LoadContent(errors);
  // The story's pages take their six texts from the translation tables read above.
  StoryContent::Load(errors);
  return errors.size() == before;
}

void RegisterGameScenes() {
  Modules::Install(GameModuleList());
  RegisterMainScene();
  RegisterLoadingScene();
  fv::Engine::AddResetStep("game", ResetGameState);
}

void ResetGameState() {
  Tool::EventManager::Clear();
  Modules::ResetAll();
}

}  // namespace flint
