#include "husbandry/Caught.h"

#include <algorithm>

#include "economy/ItemManager.h"
#include "foundation/Haptics.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/Rope.h"
#include "husbandry/UICaughtPanel.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/time/Random.h"
#include "platform/tween/Ease.h"
#include "rewards/TaskManager.h"
#include "rewards/TaskType.h"
#include "ui/UIMrg.h"

namespace flint {

void Caught::Awake() {
  if (!animator) animator = gameObject()->GetComponent<fv::Animator>();
  if (bone) oldPos = bone->localPosition();
  fv::AnimationEvents::Register(this, "CaughtResult", [this] { CaughtResult(); });
}

// The scene is reused, so each showing draws a new struggle speed and puts the bone back where
// Awake found it.
void Caught::OnEnable() {
  struggleSpeed = fv::Random::Range(minSpeed, maxSpeed);
  if (animator) animator->SetBool("isCaught", false);
  if (bone) bone->SetLocalPosition(oldPos);
  isCaught = false;
  haulTime_ = -1;
}

void Caught::SetHeight(float y) {
  fv::Vector3 p = bone->localPosition();
  p.y = y;
  bone->SetLocalPosition(p);
}

void Caught::Update() {
  if (isCaught || !bone) return;
  const float dt = fv::Time::deltaTime();
  float y;
  if (haulTime_ >= 0) {
    // The haul holds the rope: the animal goes where the haul takes it and struggles again
    // only once the haul is over.
    haulTime_ += dt;
    const float done = std::min(haulTime_ / kHaulSeconds, 1.0f);
    y = haulFrom_ + (haulTo_ - haulFrom_) * fv::Ease::Evaluate(fv::Ease::kDefault, done);
    if (done >= 1) haulTime_ = -1;
  } else {
    y = bone->localPosition().y + struggleSpeed * dt;
  }
  SetHeight(std::min(y, kEscapeHeight));
  if (y < kEscapeHeight) return;
  // Away: a puff of smoke where it vanished, and the rope is ready for the next throw.
  gameObject()->SetActive(false);
  isCaught = false;
  HuntingGame* game = HuntingGame::Instance();
  if (game && game->rope) game->rope->SetReady();
  if (game) game->PlaySmokeAni();
}

// Update caps only the top, so a haul that ends below kLowestHeight is lifted back here in the
// same frame.
void Caught::LateUpdate() {
  if (bone) SetHeight(std::clamp(bone->localPosition().y, kLowestHeight, kEscapeHeight));
}

void Caught::Tug() {
  if (isCaught || !bone) return;
  const float y = bone->localPosition().y;
  if (y > kSecureHeight) {
    // From wherever the animal is now, so a haul that interrupts another starts where the
    // first one had brought it.
    haulFrom_ = y;
    haulTo_ = y - kHaulDistance;
    haulTime_ = 0;
  } else {
    CaughtSuccess();
  }
}

void Caught::CaughtSuccess() {
  if (animator) animator->SetBool("isCaught", true);
  isCaught = true;
  Vibrate(HapticMoment::Catch);
  const std::string& name = gameObject()->name();
  if (ItemManager* items = ItemManager::Instance()) items->AddItemCount(name, 1);
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddTaskProgress(TaskType::HuntTask, 1);
  UIMrg* mrg = UIMrg::Instance();
  if (mrg && mrg->CaughtPanel()) mrg->CaughtPanel()->ShowAnimalTip(name);
}

void Caught::CaughtResult() {
  gameObject()->SetActive(false);
  HuntingGame* game = HuntingGame::Instance();
  if (game && game->rope) game->rope->SetReady();
}

}  // namespace flint
