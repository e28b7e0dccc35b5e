/*
 * Turns presses and releases on the spear into paid strikes. A press starts the drag, Update moves
 * the spear to the pointer, and LateUpdate then holds it to its line. The release pays through
 * UIFishPanel and sets off the animation, whose events call PlaySound and Harvest. isThrow bars
 * another strike until SetReady or OnDisable clears it.
 */
#include "harvest/Fork.h"

#include <algorithm>

#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "harvest/FishingGame.h"
#include "harvest/UIFishPanel.h"
#include "platform/anim/AnimationEvents.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "ui/UIMrg.h"

namespace flint {

void Fork::Awake() {
  if (!ani) ani = gameObject()->GetComponent<fv::Animator>();
  fv::AnimationEvents::Register(this, "PlaySound", [this] { PlaySound(); });
  fv::AnimationEvents::Register(this, "Harvest", [this] { Harvest(); });
}

void Fork::OnDisable() {
  isMouseDown = false;
  isAction = false;
  isThrow = false;
}

void Fork::SetReady() {
  gameObject()->SetActive(true);
  if (ani) ani->SetBool("isAction", false);
  isAction = false;
  isThrow = false;
}

void Fork::FollowPointer() {
  fv::Camera* cam = fv::Camera::main();
  if (!cam) return;
  const fv::Vector2 p = fv::Input::mousePosition();
  transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, 0}));
}

void Fork::OnMouseDown() {
  // Before the start button, and over the panel's buttons, the spear stays where it is.
  if (!FishingGame::isStart || Common::IsPointerOverUI() || !fv::Input::GetMouseButton(0)) return;
  FollowPointer();
  isMouseDown = true;
}

void Fork::Update() {
  if (!FishingGame::isStart || !isMouseDown || isAction) return;
  FollowPointer();
  if (fv::Input::GetMouseButtonUp(0)) isMouseDown = false;
}

void Fork::LateUpdate() {
  if (!FishingGame::isStart) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Edges at -10 and 10 give -9..9. A view narrower than both margins puts lo above hi, which
  // std::clamp does not allow, so the spear takes the middle.
  const float lo = gm->StartPos.x + kEdgeMargin, hi = gm->EndPos.x - kEdgeMargin;
  const float x = lo <= hi ? std::clamp(transform()->position().x, lo, hi) : (lo + hi) / 2;
  transform()->SetPosition({x, kLineY, 0});
}

void Fork::OnMouseUp() {
  // Kept before the flag is cleared, so a release without a press on the spear strikes nothing.
  const bool pressed = isMouseDown;
  isMouseDown = false;
  if (!pressed || !FishingGame::isStart) return;
  UIFishPanel* panel = UIMrg::Find(&UIMrg::fishPanel);
  if (!panel || !panel->npcInfo) return;
  // With a cost of 5, a vitality of 4 ends here and 5 still strikes.
  if (panel->npcInfo->nowVitality < panel->needVitality) {
    panel->NoStamina();
    return;
  }
  // A release during a strike must not pay again.
  if (isThrow) return;
  isThrow = true;
  isAction = true;
  if (ani) ani->SetBool("isAction", true);
  panel->Consume();
}

void Fork::PlaySound() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Fork", 1.0f);
}

void Fork::Harvest() {
  SetReady();
  FishingGame* game = FishingGame::Instance();
  if (!game) return;
  GameManager* gm = GameManager::Instance();
  if (gm && game->fishCaughtCount > 0)
    gm->HarvestItemAni(model ? model : transform(), TargetPos::Creel, fishUI,
                       game->fishCaughtCount);
  // The stock rises through GameFish::Remove; this count feeds the flight to the creel, and
  // clearing it lets the next strike start from none.
  game->fishCaughtCount = 0;
}

}  // namespace flint
