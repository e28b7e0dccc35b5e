/*
 * Moves a runner left at a speed drawn each time it is enabled, until touching an object tagged
 * Obstacle deactivates it.
 */
#include "husbandry/GameAnimal.h"

#include "husbandry/HuntingGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Random.h"

namespace flint {

void GameAnimal::OnEnable() {
  speed = fv::Random::Range(minSpeed, maxSpeed);
  HuntingGame* game = HuntingGame::Instance();
  // Read at each start because GameStart moves the obstacle: with it at x = -12, the run aims for
  // -14.
  endX_ =
      game && game->obstacle ? game->obstacle->position().x - kRunPastObstacle : kNoObstacleEndX;
}

void GameAnimal::Update() {
  const fv::Vector3 at = transform()->localPosition();
  transform()->SetLocalPosition(
      fv::MoveTowards(at, {endX_, at.y, 0}, speed * fv::Time::deltaTime()));
}

void GameAnimal::OnTriggerEnter2D(fv::Collider2D* other) {
  if (other && other->tag() == "Obstacle") gameObject()->SetActive(false);
}

}  // namespace flint
