#include "scenes/GameContent.h"

#include "economy/EconomyContent.h"
#include "scenes/MainSceneParts.h"

namespace flint {

bool LoadGameContent(std::vector<std::string>& errors) {
  const size_t before = errors.size();
  EconomyContent::Load(errors);
  return errors.size() == before;
}

void RegisterGameScenes() { RegisterMainScene(); }

}  // namespace flint
