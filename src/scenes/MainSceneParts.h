#pragma once
// The frame of the "Main" scene, which every module builds into, and what looks across all of
// them once they are built.

#include "ui/MainSceneContext.h"

namespace fv {
class RectTransform;
}  // namespace fv

namespace flint {

// Registers the scene "Main".
void RegisterMainScene();
// Registers the scene "Loading": the story on a new game, then the loading screen into "Main".
void RegisterLoadingScene();

// Titles, counters and world labels in the display face; runs after every part is built.
void ApplyDisplayFace(MainSceneContext& ctx);
// Marks what mirrors when the language reads right to left, and the arrows that turn round.
void ApplyMirrorScopes(MainSceneContext& ctx);
// The banner that says progress cannot be saved, on either scene's canvas; over everything, so
// built last.
void BuildSaveBanner(fv::RectTransform* canvas);

// The ad service (made by the loading scene, or by Main when a run starts there) and the watch
// buttons.
void BuildAds(MainSceneContext& ctx);
// Makes the ad service once a run, in the scene that survives loads.
void KeepAdService();

}  // namespace flint
