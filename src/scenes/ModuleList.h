#pragma once
// The registration list: every module of the game, once.

#include <vector>

#include "foundation/GameModule.h"

namespace flint {

// The game's modules in registration order: the order "Main" is built in (so later panels
// stack over earlier ones), content is read in, and the forecast asks them.
const std::vector<GameModule*>& GameModuleList();

}  // namespace flint
