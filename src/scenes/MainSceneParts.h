#pragma once
// The pieces the "Main" scene is assembled from. Each Build function lays out one part and wires
// it into the managers built before it.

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

void BuildWorld(MainSceneContext& ctx);
// The settings panel behind the main screen's settings button.
void BuildSettings(MainSceneContext& ctx);
// The tutorial over every panel; built after them, since its steps aim at their controls.
void BuildTutorial(MainSceneContext& ctx);
void BuildMainScreen(MainSceneContext& ctx);
void BuildEconomyPanels(MainSceneContext& ctx);
void BuildTips(MainSceneContext& ctx);
// The plots, their icons and the two plot panels.
void BuildFarmArea(MainSceneContext& ctx);
// The wood and stone yard, the harvest house's cap, the fishing spot and its panel.
void BuildHarvestArea(MainSceneContext& ctx);
// Name and level labels that follow the buildings and workers.
void BuildWorldLabels(MainSceneContext& ctx);
void BuildBless(MainSceneContext& ctx);
// The altar's markers and fire, and the sacrifice panel; after the blessing it grants.
void BuildAltar(MainSceneContext& ctx);
void BuildSeeker(MainSceneContext& ctx);
void BuildRewards(MainSceneContext& ctx);
// The warehouse, the statistics book and the food choice.
void BuildInventory(MainSceneContext& ctx);
// The pot's panel and its recipe window, over every other list that opens a recipe.
void BuildCooking(MainSceneContext& ctx);
// The check-in calendar.
void BuildCheckIn(MainSceneContext& ctx);
// The earnings of time away, the lucky chest and its panel.
void BuildOffline(MainSceneContext& ctx);
// The pen, its animals and the animal choice; the hunting grounds below it.
void BuildHusbandry(MainSceneContext& ctx);
// "Next up": the forecast panel and its button above the panel buttons.
void BuildForecast(MainSceneContext& ctx);
// Digits to the areas and Escape to the topmost panel's way out.
void BuildDesktopKeys(MainSceneContext& ctx);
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
// The ad service (made by the loading scene, or by Main when a run starts there), its links and
// the watch buttons.
void BuildAds(MainSceneContext& ctx);
// Makes the ad service once a run, in the scene that survives loads.
void KeepAdService();
// Gives a watch-ad button its "FailWait" spinner, which also puts it in the ad buttons' list.
void AddFailWait(fv::Button* button);

// The icons that fly to the counters and the bag, one template per picture, made once.
const fv::Template* FlyingIcon(const std::string& sprite);

}  // namespace flint
