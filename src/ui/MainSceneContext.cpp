/*
 * Creates sprites in the world at once, but flying icons only through templates: FlyingIcon
 * returns a recipe, and the objects appear when that recipe is run with a scene and parent.
 */
#include "ui/MainSceneContext.h"

#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace flint {
namespace {

constexpr float kFlyingIconSize = 96.0f;

}  // namespace

fv::SpriteRenderer* WorldSprite(fv::Scene& s, fv::Transform* parent, const std::string& name,
                                const std::string& sprite, fv::Vector2 pos, fv::Vector2 size,
                                int order) {
  fv::GameObject* go = s.CreateObject(name, parent);
  go->transform()->SetLocalPosition({pos.x, pos.y, 0});
  auto* r = go->AddComponent<fv::SpriteRenderer>();
  if (!sprite.empty()) r->SetSprite(fv::Sprite::Load(sprite));
  r->SetSize(size);
  r->SetSortingOrder(order);
  return r;
}

const fv::Template* FlyingIcon(const std::string& sprite) {
  // Lives until the program ends and nothing is erased, so callers may keep the returned pointer.
  static std::map<std::string, std::unique_ptr<fv::Template>> made;
  auto& slot = made[sprite];
  if (!slot) {
    // "ui/coin.svg" becomes "Fly_coin". Without a slash, npos + 1 wraps to 0 and the whole name is
    // kept.
    std::string name = sprite.substr(sprite.find_last_of('/') + 1);
    name = "Fly_" + name.substr(0, name.find('.'));
    // The builder captures copies, because it can run long after the caller's string is gone.
    slot = std::make_unique<fv::Template>(
        name, [sprite, name](fv::Scene& scene, fv::Transform* parent) {
          fv::GameObject* go = scene.CreateObject<fv::RectTransform>(name, parent);
          auto* rect = static_cast<fv::RectTransform*>(go->transform());
          rect->SetSizeDelta({kFlyingIconSize, kFlyingIconSize});
          auto* image = go->AddComponent<fv::Image>();
          image->SetSprite(sprite);
          // An icon in flight must not catch taps meant for what lies under it.
          image->SetRaycastTarget(false);
          return go;
        });
  }
  return slot.get();
}

}  // namespace flint
