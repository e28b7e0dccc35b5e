#pragma once
// Everything the game reads from content/ before any scene is built.

#include <string>
#include <vector>

namespace flint {

// Reads and checks every content file; each fault is appended as "content/FILE: FIELD: problem".
// Start-up stops when this gives false.
bool LoadGameContent(std::vector<std::string>& errors);

// Registers the game's scenes ("Main" and, when present, "Loading"), and the game's step of the
// engine's reset.
void RegisterGameScenes();

// Forgets what the game keeps outside its scenes, so a restart or the next test starts as a
// fresh process would. The engine's reset runs it once RegisterGameScenes has hooked it in.
void ResetGameState();

}  // namespace flint
