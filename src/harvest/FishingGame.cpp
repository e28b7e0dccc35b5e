/*
 * Runs one round of the fishing game, from GameStart through timed spawns to GameEnd, and turns
 * speared fish into stock and task progress. A fish counts twice on its way: AddFish records the
 * catch for the daily task, and ReduceFishCount later frees its place in the water and adds the
 * item. The static isStart guards both ends, so a repeated start or end does nothing.
 */
#include "harvest/FishingGame.h"

#include "altar/Bless.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/BackManager.h"
#include "foundation/Haptics.h"
#include "foundation/PoolManager.h"
#include "harvest/Fork.h"
#include "harvest/GameFish.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/GameObject.h"
#include "rewards/TaskManager.h"

namespace flint {
namespace {

constexpr const char* kFishItem = "Fish";
constexpr const char* kSpawnName = "Spawn";

}  // namespace

int FishingGame::BuffCount() const {
  Bless* bless = Bless::Instance();
  return bless && bless->IsBlessed(BlessType::Eagle) ? kEagleSpawnLimit : kSpawnLimit;
}

void FishingGame::GameStart() {
  if (isStart) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
  if (GameManager* gm = GameManager::Instance()) gm->Boundary();
  if (fork) {
    fork->transform()->SetLocalPosition({0, 0, 0});
    fork->SetReady();
    fork->isMouseDown = false;
  }
  isStart = true;
  fishCount = 0;
  fishCaughtCount = 0;
  if (!IsInvoking(kSpawnName)) {
    fv::Ref<FishingGame> self(this);
    InvokeRepeating(kSpawnName, kSpawnSeconds, kSpawnSeconds, [self] {
      if (self) self->Spawn();
    });
  }
  if (bubble) bubble->Play();
}

void FishingGame::Spawn() {
  // The count is tested before the new fish is added, so a limit of 5 still spawns at 5 and stops
  // at 6; under the eagle blessing 8 gives 9.
  if (!isStart || fishCount > BuffCount()) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const float x = isLeft ? gm->StartPos.x - kSpawnBeyondEdge : gm->EndPos.x + kSpawnBeyondEdge;
  // Without a fish neither the count nor the side changes, so the next tick tries the same edge
  // again.
  if (!PoolManager::GetPreparedObject(fishTemplate, {x, kFishLineY, 0})) return;
  ++fishCount;
  isLeft = !isLeft;
}

// The pool's queue is walked in place, so nothing that Remove() sets off may request another fish
// from this pool.
void FishingGame::GameEnd() {
  if (!isStart) return;
  CancelInvoke(kSpawnName);
  isStart = false;
  // A fish speared in the last half second would otherwise vanish with the rest.
  if (Pool* pool = PoolManager::Find(fishTemplate))
    for (const auto& fish : pool->queue)
      if (fish && fish->activeSelf())
        if (auto* f = fish->GetComponent<GameFish>(); f && f->isCaught) f->Remove();
  if (fork) fork->gameObject()->SetActive(false);
  if (bubble) bubble->Stop();
}

void FishingGame::AddFish() {
  // The first fish on the spear is the catch the hand feels; the rest of the shoal adds none.
  if (fishCaughtCount++ == 0) Vibrate(HapticMoment::Catch);
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddTaskProgress(TaskType::FishTask, 1);
}

void FishingGame::ReduceFishCount() {
  // A speared fish holds its place against the spawn limit until this point.
  --fishCount;
  if (ItemManager* items = ItemManager::Instance()) items->AddItemCount(kFishItem, 1);
}

}  // namespace flint
