/*
 * Ties the fishing controls to the vitality of the worker who pays. A tap on start is checked
 * against that vitality before FishingGame begins, and the number on screen is a cached copy that
 * Update compares with the worker's value. SetReady must run before each showing, since it brings
 * back the start button that Play hid and lets Back work again.
 */
#include "harvest/UIFishPanel.h"

#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "foundation/BackManager.h"
#include "harvest/FishingGame.h"
#include "harvest/HarvestManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace flint {
namespace {

void Click() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
}

}  // namespace

void UIFishPanel::OnEnable() {
  UpdateVitality();
}

void UIFishPanel::Update() {
  if (npcInfo && npcInfo->nowVitality != shownVitality_) UpdateVitality();
}

void UIFishPanel::UpdateVitality() {
  if (!npcInfo) return;
  // Stored even without a label, so Update sees a match and doesn't call this every frame.
  shownVitality_ = npcInfo->nowVitality;
  if (nowVitalityText) nowVitalityText->SetText(std::to_string(shownVitality_));
}

void UIFishPanel::SetReady() {
  leaving_ = false;
  if (startBtn) startBtn->gameObject()->SetActive(true);
  gameObject()->SetActive(true);
}

void UIFishPanel::Play() {
  Click();
  // A worker with 9 is refused although that could pay for a strike; 10 is enough.
  if (!npcInfo || npcInfo->nowVitality < kStartVitality) {
    NoStamina();
  } else {
    if (startBtn) startBtn->gameObject()->SetActive(false);
    if (FishingGame* game = FishingGame::Instance()) game->GameStart();
  }
  UpdateVitality();
}

void UIFishPanel::Consume() {
  if (npcInfo) npcInfo->VitalityCount(-needVitality);
  UpdateVitality();
}

void UIFishPanel::NoStamina() {
  UINPCDetail::ShowTired(npcInfo);
}

void UIFishPanel::Back() {
  // A second tap while the curtains close would run the way home twice.
  if (leaving_) return;
  leaving_ = true;
  Click();
  if (HarvestManager* harvest = HarvestManager::Instance()) harvest->EndFishingGame();
}

}  // namespace flint
