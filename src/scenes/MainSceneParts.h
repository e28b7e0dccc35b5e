#pragma once
// What the parts of the "Main" scene share while it is built: the frame every module builds
// into, and the small builders they lay their world objects and flying icons out with.

#include <array>
#include <string>

#include "platform/core/Math.h"

namespace fv {
class Scene;
class SpriteRenderer;
class Transform;
class RectTransform;
class Template;
class Button;
}  // namespace fv

namespace flint {

class GameManager;
class UIMrg;
class PoolManager;
class BackManager;

// What the parts share while the scene is built.
struct MainSceneContext {
  fv::Scene& scene;
  fv::Transform* managers = nullptr;  // the object carrying the single-instance managers
  fv::Transform* world = nullptr;
  std::array<fv::Transform*, 5> areas{};  // one root per area, at x = index × 12 − 24
  fv::RectTransform* canvas = nullptr;
  fv::RectTransform* panels = nullptr;  // panels over the main screen
  fv::RectTransform* mainScreen = nullptr;
  fv::RectTransform* worldLabels = nullptr;  // labels over world objects, under the main screen
  GameManager* gameManager = nullptr;
  UIMrg* uiMrg = nullptr;
  PoolManager* pools = nullptr;
  BackManager* audio = nullptr;
};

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

// A sprite under `parent`, `pos` and `size` in world units.
fv::SpriteRenderer* WorldSprite(fv::Scene& s, fv::Transform* parent, const std::string& name,
                                const std::string& sprite, fv::Vector2 pos, fv::Vector2 size,
                                int order);
// The ad service (made by the loading scene, or by Main when a run starts there) and the watch
// buttons.
void BuildAds(MainSceneContext& ctx);
// Makes the ad service once a run, in the scene that survives loads.
void KeepAdService();
// Gives a watch-ad button its "FailWait" spinner, which also puts it in the ad buttons' list.
void AddFailWait(fv::Button* button);

// The icons that fly to the counters and the bag, one template per picture, made once.
const fv::Template* FlyingIcon(const std::string& sprite);

}  // namespace flint
