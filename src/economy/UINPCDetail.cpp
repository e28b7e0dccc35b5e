/*
 * Shows one worker's figures and handles what the player can do for him: upgrade, feed, or watch
 * an advertisement for vitality. Opening selects the worker and fills the panel, which also works
 * out the price that Upgrade later charges. UpdateInfo switches between the now-and-next layout
 * and the single column of the top level, and runs again after an upgrade. The advertisement's
 * reward comes back through AdRecoverVitality, which acts on the worker still selected. The small
 * label over a worker polls him on its own.
 */
#include "economy/UINPCDetail.h"

#include "ads/AdManager.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "economy/UIBuildingPanel.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/EventManager.h"
#include "foundation/Haptics.h"
#include "foundation/Modules.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/Feel.h"
#include "ui/UIMrg.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void SetText(fv::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

void UINPCDetail::Active(NPC* npc) {
  // An open panel keeps its worker; a call for another one is ignored until it has closed.
  if (isOpen || !npc) return;
  OpenOptions options;
  // The opening sound is looked up by the worker's object name, so each worker can have his own.
  options.sound = npc->gameObject()->name();
  OpenScaling(
      [this, npc] {
        selectedNPC = npc;
        UpdateInfo();
      },
      options);
}

void UINPCDetail::UnActive() {
  CloseScaling(false);
}

void UINPCDetail::UpdateInfo() {
  NPC* npc = selectedNPC;
  if (!npc) return;
  if (head) head->SetSprite(npc->NPCData->head);
  if (desc) desc->SetTranslationName(npc->gameObject()->name());
  if (nameText) nameText->SetTranslationName(npc->NPCData->NPCName);
  SetText(nowVitalityText, std::to_string(npc->nowVitality));
  // True from level 10 on, where there is no next step to show or sell.
  const bool top = npc->level > NPC::kMaxLevel - 1;
  if (priceRow) priceRow->SetActive(!top);
  if (actionColumn) {
    const fv::Vector2 at = actionColumn->anchoredPosition();
    // Taken once, before the first move. Read again after a top-level worker was shown, it would
    // give the centred 0 and the laid-out place would be lost.
    if (!actionColumnX_) actionColumnX_ = at.x;
    actionColumn->SetAnchoredPosition({top ? 0.0f : *actionColumnX_, at.y});
  }
  // One column at the top level, the now-and-next pair below it.
  for (fv::Text* t : {oldLevelText, oldStaminaText}) {
    if (!t) continue;
    fv::RectTransform* r = t->rectTransform();
    // One remembered x serves both texts, taken from the first that exists, so the two are
    // expected to share a column.
    if (!levelColumnX_) levelColumnX_ = r->anchoredPosition().x;
    r->SetAnchoredPosition({top ? 0.0f : *levelColumnX_, r->anchoredPosition().y});
  }
  if (arrow) arrow->SetActive(!top);
  for (fv::Text* t : {newLevelText, newStaminaText})
    if (t) t->gameObject()->SetActive(!top);
  if (top) {
    SetText(oldLevelText, Common::TopLevelText(npc->level));
    SetText(oldStaminaText, std::to_string(npc->maxVitality));
    if (upgradeBtn) upgradeBtn->gameObject()->SetActive(false);
    return;
  }
  SetText(oldLevelText, Common::LevelText(npc->level));
  SetText(oldStaminaText, std::to_string(npc->maxVitality));
  SetText(newLevelText, Common::LevelText(npc->level + 1));
  SetText(newStaminaText, std::to_string(npc->MaxVitalityAt(npc->level + 1)));
  UpgradePriceStatus();
  if (upgradeBtn) upgradeBtn->gameObject()->SetActive(true);
}

void UINPCDetail::UpgradePriceStatus() {
  NPC* npc = selectedNPC;
  upgradePrice = npc->UpgradePrice();
  SetText(upgradePriceText, Common::GetStrByIntger(upgradePrice));
  ItemData* item = npc->NPCData->upgradeItem;
  // The catalogue's entry is preferred for the count and icon; the authored item stands in when
  // the catalogue or the name is not found.
  if (ItemManager* items = ItemManager::Instance(); items && item)
    if (ItemData* entry = items->Find(item->name())) item = entry;
  if (upgradeIcon && item) upgradeIcon->SetSprite(item->itemBag());
  // A worker without an upgrade item counts as unaffordable: the button goes off and the price
  // turns red.
  const bool affordable = item && item->count >= upgradePrice;
  if (upgradeBtn) upgradeBtn->SetInteractable(affordable);
  // The same colours as the building panel's price rows, so a short purse reads the same.
  if (upgradePriceText)
    upgradePriceText->SetColor(affordable ? UIBuildingPanel::kEnoughColor
                                          : UIBuildingPanel::kLackColor);
}

// Charges the price worked out when the panel was last filled, so UpgradePriceStatus must have run
// for this worker first.
void UINPCDetail::Upgrade() {
  NPC* npc = selectedNPC;
  if (!npc || npc->level > NPC::kMaxLevel - 1) return;
  ItemData* item = npc->NPCData->upgradeItem;
  if (!item || item->count < upgradePrice) {
    UITipsPanel::Show(TipType::UpgradeTip);
    return;
  }
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Upgrade", 1.0f);
  Vibrate(HapticMoment::LevelUp);
  // Kept apart from the field, which UpdateInfo sets to the following level's price.
  const int price = upgradePrice;
  // The texts are read before the refresh, so the level-up effect receives the old numbers while
  // the labels already hold the new ones.
  std::vector<std::pair<fv::Text*, std::string>> numbers;
  for (fv::Text* t : {oldLevelText, newLevelText, oldStaminaText, newStaminaText})
    if (t) numbers.emplace_back(t, t->text());
  npc->Upgrade();
  if (GameManager* gm = GameManager::Instance()) gm->UseResources(item->name(), -price);
  UpdateInfo();
  feel::LevelUp(win, head ? head->transform() : nullptr, numbers);
}

void UINPCDetail::RefusedUpgrade() {
  // The button is off because the purse is short: say so, and shake the price.
  UITipsPanel::Show(TipType::UpgradeTip);
  if (priceRow) feel::Shake(priceRow->transform());
}

void UINPCDetail::OpenSelectFood() {
  // The food choice belongs to the inventory, which opens it for the selected worker.
  if (selectedNPC) Modules::Open(kOpenSelectFood);
}

void UINPCDetail::ViewAd() {
  if (!selectedNPC) return;
  // A worker with full vitality gets a tip instead of an advertisement whose reward would be cut
  // to nothing.
  if (selectedNPC->nowVitality < selectedNPC->maxVitality) {
    if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::AddVitality);
  } else {
    UITipsPanel::Show(TipType::StaminaFullTip);
  }
}

void UINPCDetail::AdRecoverVitality() {
  if (!selectedNPC) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("AddVitality", 1.0f);
  // VitalityCount caps the reward at the maximum: 50 of 120 plus 100 ends at 120, not 150.
  selectedNPC->VitalityCount(kAdVitality);
  SetText(nowVitalityText, std::to_string(selectedNPC->nowVitality));
  UnActive();
  // The food choice may have asked for the advertisement; it sits on this panel and goes too.
  Tool::EventManager::TriggerEvent(VitalityAdPaidEvent{});
}

// The tip shows in any case. If the panel is already open, Active leaves it on the worker it has.
void UINPCDetail::ShowTired(NPC* npc) {
  UITipsPanel::Show(TipType::StaminaTip);
  if (UINPCDetail* detail = UIMrg::Find(&UIMrg::npcDetail)) detail->Active(npc);
}

void NPCInfo::OnEnable() {
  if (!npc) return;
  if (npcName) npcName->SetTranslationName(npc->NPCData->NPCName);
  // Levels start at 1 and vitality at 0, so -1 matches neither and the Update below writes both
  // texts.
  shownLevel_ = shownVitality_ = -1;
  Update();
}

void NPCInfo::Update() {
  if (!npc) return;
  // Level and vitality are compared separately, so a change in one does not rewrite the text of
  // the other.
  if (npc->level != shownLevel_ && levelText) levelText->SetText(std::to_string(npc->level));
  if (npc->nowVitality != shownVitality_ && staminaText)
    staminaText->SetText(std::to_string(npc->nowVitality));
  shownLevel_ = npc->level;
  shownVitality_ = npc->nowVitality;
}

}  // namespace flint
