#include "ui/WorldFollower.h"

#include "economy/GameManager.h"
#include "platform/core/GameObject.h"

namespace flint {

void WorldFollower::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  if (!target || !gm) return;
  // A target scaled to nothing has left the village (the seeker on an expedition): its label
  // goes with it rather than floating over an empty spot.
  const fv::Vector3 targetScale = target->lossyScale();
  const float own = targetScale.x == 0 || targetScale.y == 0 ? 0.0f : 1.0f;
  if (transform()->localScale().x != own) transform()->SetLocalScale({own, own, own});
  const fv::Vector3 world = target->position() + fv::Vector3{worldOffset.x, worldOffset.y, 0};
  const fv::Vector2 p = gm->WorldToUgui(world);
  const fv::Vector3 current = transform()->localPosition();
  if (current.x != p.x || current.y != p.y) transform()->SetLocalPosition({p.x, p.y, 0});
}

}  // namespace flint
