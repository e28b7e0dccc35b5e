#include "ui/WorldFollower.h"

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"

namespace flint {

void WorldFollower::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  if (!target || !gm) return;
  const fv::Vector3 world = target->position() + fv::Vector3{worldOffset.x, worldOffset.y, 0};
  const fv::Vector2 p = gm->WorldToUgui(world);
  const fv::Vector3 current = transform()->localPosition();
  if (current.x != p.x || current.y != p.y) transform()->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace flint
