#pragma once
// What every module's part of the "Main" scene is laid out with: the frame the scene gives it
// (its areas, canvas layers and managers) and the builders for world sprites and flying icons.

#include <array>
#include <string>

#include "platform/core/Math.h"

namespace fv {
class Scene;
class SpriteRenderer;
class Transform;
class RectTransform;
class Template;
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

// A sprite under `parent`, `pos` and `size` in world units, drawn at `order` (DrawLayers.h).
fv::SpriteRenderer* WorldSprite(fv::Scene& s, fv::Transform* parent, const std::string& name,
                                const std::string& sprite, fv::Vector2 pos, fv::Vector2 size,
                                int order);

// The icons that fly to the counters and the bag, one template per picture, made once.
const fv::Template* FlyingIcon(const std::string& sprite);

}  // namespace flint
