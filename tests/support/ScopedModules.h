#pragma once
// Puts other modules in the game's place for one test, so a test can see what reaches a module
// through the seam without the module's whole scene.

#include <utility>
#include <vector>

#include "foundation/Modules.h"
#include "scenes/ModuleList.h"

namespace flint::testing {

class ScopedModules {
 public:
  explicit ScopedModules(std::vector<GameModule*> modules) { Modules::Install(std::move(modules)); }
  ~ScopedModules() { Modules::Install(GameModuleList()); }
  ScopedModules(const ScopedModules&) = delete;
  ScopedModules& operator=(const ScopedModules&) = delete;
};

}  // namespace flint::testing
