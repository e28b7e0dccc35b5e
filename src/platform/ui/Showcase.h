#pragma once
// A scene that shows every kind of interface element over a small world, for looking at the
// toolkit in a window and for screenshot checks.

namespace fv {

// Registers the "Showcase" scene with the SceneManager.
void RegisterShowcaseScene();

}  // namespace fv
