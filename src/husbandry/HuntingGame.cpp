/*
 * Runs the hunting field from one visit to the next. GameStart places the edges, readies the rope
 * and starts a repeating Spawn, which draws a weighted runner from the pools. GameEnd cancels that
 * loop, hides the rope and clears the caught panel.
 */
#include "husbandry/HuntingGame.h"

#include "economy/GameManager.h"
#include "foundation/PoolManager.h"
#include "husbandry/Caught.h"
#include "husbandry/Rope.h"
#include "husbandry/UICaughtPanel.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Random.h"
#include "ui/UIMrg.h"

namespace flint {

void HuntingGame::Start() {
  if (rope) rope->SetHide();
  // Runner 0 comes four times in ten, runner 1 three times, runner 2 twice, runner 3 once.
  randomArray = {0, 0, 0, 0, 1, 1, 1, 2, 2, 3};
}

void HuntingGame::PlaceEdges() {
  GameManager* gm = GameManager::Instance();
  if (gm) gm->Boundary();
  const fv::Vector2 start = gm ? gm->StartPos : fv::Vector2{};
  const fv::Vector2 end = gm ? gm->EndPos : fv::Vector2{};
  // With the view's left edge at x = -5.4 the obstacle stands at -7.4, while the entrance sits
  // exactly on the right edge.
  if (obstacle) obstacle->SetPosition({start.x - kObstaclePastEdge, HuntingGame::kRunnerY, 0});
  if (entrance) entrance->SetPosition({end.x, HuntingGame::kRunnerY, 0});
}

void HuntingGame::GameStart() {
  GameManager* gm = GameManager::Instance();
  PlaceEdges();
  const fv::Vector2 start = gm ? gm->StartPos : fv::Vector2{};
  if (control) control->SetPosition({0, start.y, 0});
  if (rope) rope->SetReady();
  // A second start while the loop runs keeps that loop, so runners never come at double rate.
  if (IsInvoking("Spawn")) return;
  fv::Ref<HuntingGame> self(this);
  InvokeRepeating("Spawn", kFirstSpawnSeconds, kSpawnPeriodSeconds, [self] {
    if (self) self->Spawn();
  });
}

void HuntingGame::Spawn() {
  if (!rope || !rope->gameObject()->activeSelf()) return;
  const int k = randomArray[static_cast<size_t>(fv::Random::Range(0, 10))];
  // The layout skips runners of unknown kind, so the list can be short: with three runners, a draw
  // of 3 sends nobody this time.
  if (k < 0 || k >= static_cast<int>(animalList.size())) return;
  GameManager* gm = GameManager::Instance();
  const float right = gm ? gm->EndPos.x : 0;
  PoolManager::GetPreparedObject(animalList[static_cast<size_t>(k)], {right, kRunnerY, 0});
}

void HuntingGame::GameEnd() {
  // Only further spawns stop here; runners already out finish their own runs.
  CancelInvoke("Spawn");
  if (rope) {
    rope->CancelReady();
    rope->SetHide();
  }
  if (UICaughtPanel* panel = UIMrg::Find(&UIMrg::caughtPanel)) panel->ClearCaught();
}

void HuntingGame::SwitchCaughtAni(const std::string& aniName) {
  // Tug scenes are control's children, named after their animal kind; an unknown name leaves the
  // panel unchanged.
  fv::Transform* scene = control ? control->Find(aniName) : nullptr;
  if (!scene) {
    fv::Log::Error("no tug scene named {} under the hunt's control", aniName);
    return;
  }
  if (UICaughtPanel* panel = UIMrg::Find(&UIMrg::caughtPanel))
    panel->SetCaughtObj(scene->gameObject());
}

void HuntingGame::PlaySmokeAni() {
  if (!smokeAni) return;
  smokeAni->gameObject()->SetActive(true);
  smokeAni->Play("SmokeAni");
}

}  // namespace flint
