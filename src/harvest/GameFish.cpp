/*
 * Moves one pooled fish through its life: OnEnable resets it, Update steps it towards dir and
 * picks a new target on arrival, and a touch of the spear makes it ride the spear head until
 * Remove. The touch reports to FishingGame::AddFish at once, but the stock and fishCount change
 * only in Remove.
 */
#include "harvest/GameFish.h"

#include <algorithm>

#include "economy/GameManager.h"
#include "harvest/FishingGame.h"
#include "harvest/Fork.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Random.h"

namespace flint {

void GameFish::Awake() {
  if (!ani) ani = gameObject()->GetComponent<fv::Animator>();
}

void GameFish::OnEnable() {
  timer = 0;
  isCaught = false;
  if (ani && !looks.empty())
    ani->SetController(
        looks[static_cast<size_t>(fv::Random::Range(0, static_cast<int>(looks.size())))]);
  if (ani) ani->SetBool("isDeath", false);
  NewTarget();
}

void GameFish::NewTarget() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  transform()->SetLocalScale({1, 1, 1});
  // Targets may lie 4 units beyond either side of the view. For the height, an EndPos.y of -10
  // gives -18, so the cap of -32 applies; -20 gives -33, which stands.
  dir = {fv::Random::Range(gm->StartPos.x - kTargetBeyondEdge, gm->EndPos.x + kTargetBeyondEdge),
         fv::Random::Range(gm->StartPos.y, std::min(gm->EndPos.y * 1.5f - 3.0f, kWaterTopY)), 0};
  // The pictures face left; a target to the right turns the fish round.
  transform()->SetLocalScale({dir.x > transform()->position().x ? -1.0f : 1.0f, 1, 1});
}

void GameFish::Update() {
  if (!FishingGame::isStart) {
    gameObject()->SetActive(false);
    return;
  }
  const float dt = static_cast<float>(fv::Time::deltaTime());
  if (isCaught) {
    FishingGame* game = FishingGame::Instance();
    if (game && game->fork && game->fork->model)
      transform()->SetPosition(game->fork->model->position());
    timer += dt;
    if (timer > kRideSeconds) Remove();
    return;
  }
  const fv::Vector3 from = transform()->position();
  const fv::Vector3 d = dir - from;
  const float distance = d.Length();
  const float step = speed * dt;
  // Landing on the target when it is within one step prevents an overshoot and also a division by
  // a zero distance.
  transform()->SetPosition(distance <= step ? dir : from + d * (step / distance));
  if ((dir - transform()->position()).Length() < kArriveDistance) NewTarget();
}

void GameFish::Remove() {
  timer = 0;
  isCaught = false;
  if (FishingGame* game = FishingGame::Instance()) game->ReduceFishCount();
  gameObject()->SetActive(false);
}

void GameFish::OnTriggerEnter2D(fv::Collider2D* other) {
  // A caught fish ignores further touches, so one catch is counted once.
  if (isCaught || !other || other->tag() != "Fork") return;
  isCaught = true;
  if (ani) ani->SetBool("isDeath", true);
  if (FishingGame* game = FishingGame::Instance()) game->AddFish();
}

}  // namespace flint
