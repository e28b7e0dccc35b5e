#pragma once
// The game's content and scenes for a benchmark program. They are process-wide and set up
// once, as the game binary does; every benchmark that plays Main starts here.

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "scenes/GameContent.h"

namespace bench {

inline bool GameReady(std::string* error) {
  static std::vector<std::string> errors;
  static const bool ok = [] {
    fv::Log::SetConsoleLevel(fv::LogLevel::Warning);
    const bool loaded = flint::LoadGameContent(errors);
    flint::RegisterGameScenes();
    return loaded;
  }();
  if (!ok && error) *error = errors.empty() ? "content did not load" : errors.front();
  return ok;
}

}  // namespace bench
