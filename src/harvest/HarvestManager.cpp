/*
 * Takes the storage cap from the harvest house, passes it to both producers, and switches the view
 * between the yard and the fishing spot. Each switch hands the curtains two callbacks: the first
 * swaps camera and interface out of sight, the second finishes the change. One flag, held from
 * entry until the return is complete, blocks a second entry.
 */
#include "harvest/HarvestManager.h"

#include "economy/Building.h"
#include "foundation/BackManager.h"
#include "harvest/FishingGame.h"
#include "harvest/Fork.h"
#include "harvest/Lumbering.h"
#include "harvest/Mining.h"
#include "harvest/UIFishPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/GameCamera.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint {

void HarvestManager::Start() {
  Init();
}

void HarvestManager::Init() {
  // The cap must come first: each NPCInit copies it and reads its stored amount against it, so a
  // cap still at 0 would leave no room.
  InitMaxSpace();
  if (lumbering) lumbering->NPCInit();
  if (mining) mining->NPCInit();
}

void HarvestManager::InitMaxSpace() {
  if (!harvestHouse) {
    fv::Log::Error("the harvest yard has no harvest house; its storages hold nothing");
    maxStorage = 0;
    return;
  }
  maxStorage = harvestHouse->AttribValue(harvestHouse->level);
}

void HarvestManager::Upgrade() {
  InitMaxSpace();
  if (lumbering) lumbering->Upgrade();
  if (mining) mining->Upgrade();
}

void HarvestManager::StartFishingGame() {
  if (isFishing_) return;
  // Set before the curtains start, so a second tap on the sign during the change is ignored.
  isFishing_ = true;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("ClickObj", 1.0f);
  UIMainPanel::ChangeBehindCurtains(
      gameObject(),
      [] {
        if (GameCamera* cam = GameCamera::Instance()) cam->MoveToFishingGame();
        FishingGame* game = FishingGame::Instance();
        if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel))
          main->HideAllUI(game ? game->shore : nullptr);
      },
      [] {
        FishingGame* game = FishingGame::Instance();
        if (game && game->fork) game->fork->gameObject()->SetActive(true);
        if (UIFishPanel* panel = UIMrg::Find(&UIMrg::fishPanel)) panel->SetReady();
        // The fishing spot has no music of its own: the yard's falls quiet while it is shown.
        if (BackManager* audio = BackManager::Instance()) audio->PlayGameMusic(nullptr);
      });
}

void HarvestManager::EndFishingGame() {
  if (BackManager* audio = BackManager::Instance()) audio->EndGameMusic(kYardArea);
  // The last callback runs later, so it checks this reference in case the yard is gone.
  fv::Ref<HarvestManager> self(this);
  UIMainPanel::ChangeBehindCurtains(
      gameObject(),
      [] {
        // Fish and spear stay in view until the curtains hide them.
        if (FishingGame* game = FishingGame::Instance()) game->GameEnd();
        if (UIFishPanel* panel = UIMrg::Find(&UIMrg::fishPanel))
          panel->gameObject()->SetActive(false);
        if (GameCamera* cam = GameCamera::Instance()) cam->MoveToHarvest();
        if (UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel)) main->ShowAllUI();
      },
      [self] {
        // Cleared last, since an earlier tap could start a new entry during the way out.
        if (self) self->FishingLeft();
      });
}

}  // namespace flint
