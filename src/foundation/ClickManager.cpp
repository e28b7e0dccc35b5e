#include "foundation/ClickManager.h"

#include <tuple>

#include "foundation/Common.h"
#include "foundation/Modules.h"
#include "platform/core/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace flint {

void ClickManager::Update() {
  // The press first: the interface raycast is the dearer test and most frames have no press.
  if (!fv::Input::GetMouseButtonDown(0)) return;
  if (Common::IsPointerOverUI()) return;
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return;
  const fv::Vector2 screen = fv::Input::mousePosition();
  const fv::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  if (fv::Collider2D* hit = TopmostAt(world.xy())) Dispatch(hit->gameObject());
}

fv::Collider2D* ClickManager::TopmostAt(fv::Vector2 world) {
  // The same keys the sprites are drawn by; a collider without a picture ranks below every
  // picture and keeps the physics order among its kind.
  using Key = std::tuple<bool, int, int, uint64_t>;
  fv::Collider2D* best = nullptr;
  Key bestKey{};
  for (fv::Collider2D* c : fv::Physics2D::OverlapPointAll(world)) {
    const auto* r = c->gameObject()->GetComponent<fv::SpriteRenderer>();
    const Key key =
        r ? Key{true, r->sortingLayer(), r->sortingOrder(), r->creationSequence()} : Key{};
    if (!best || key > bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

bool ClickManager::Acts(const std::string& tag) {
  return Modules::TapOwner(tag) != nullptr;
}

void ClickManager::Dispatch(fv::GameObject* object) {
  // The module that owns the tag answers; a tag nobody owns does nothing.
  if (object) Modules::Tap(*object);
}

}  // namespace flint
