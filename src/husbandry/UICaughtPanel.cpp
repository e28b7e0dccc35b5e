/*
 * Drives the hunt's screen by switching three controls: start, throw and tug. Play opens the
 * throw, Throwing launches the rope and charges the worker, the rope calls BeginTug on a catch,
 * and taps then go to the selected tug scene. isThrow is shared with the rope, which lowers it
 * when it is ready again.
 */
#include "husbandry/UICaughtPanel.h"

#include "economy/ItemData.h"
#include "economy/ItemManager.h"
#include "economy/NPC.h"
#include "economy/UINPCDetail.h"
#include "foundation/BackManager.h"
#include "husbandry/Caught.h"
#include "husbandry/HuntingGame.h"
#include "husbandry/HusbandryManager.h"
#include "husbandry/Rope.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flint {
namespace {

// Does nothing for a null object or one already in the wanted state, so unassigned controls are
// allowed.
void Show(fv::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void Click() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
}

}  // namespace

void UICaughtPanel::LateUpdate() {
  // The text is rebuilt only when the number changes; shownVitality_ starts at -1, so a first
  // reading of 0 or more is shown too.
  if (npcInfo && npcInfo->nowVitality != shownVitality_) UpdateVitality();
}

void UICaughtPanel::UpdateVitality() {
  if (!npcInfo) return;
  shownVitality_ = npcInfo->nowVitality;
  if (vitalityText) vitalityText->SetText(std::to_string(shownVitality_));
}

void UICaughtPanel::SetReady() {
  Show(startBtn, true);
  Show(throwBtn, false);
  Show(tug, false);
  gameObject()->SetActive(true);
  UpdateVitality();
}

void UICaughtPanel::Play() {
  Click();
  if (!npcInfo || npcInfo->nowVitality < kStartVitality) {
    NoStamina();
  } else {
    Show(startBtn, false);
    BeginThrow();
    if (HuntingGame* game = HuntingGame::Instance()) game->GameStart();
  }
  UpdateVitality();
}

void UICaughtPanel::NoStamina() {
  UINPCDetail::ShowTired(npcInfo);
}

void UICaughtPanel::Throwing() {
  if (!npcInfo) return;
  if (npcInfo->nowVitality <= 0) {
    NoStamina();
    return;
  }
  // Also refuses while the rope is away (in flight, or in the pause after a miss), so no
  // vitality is paid for a throw that cannot fly.
  if (isThrow) return;
  // Stays raised until Rope::SetReady or ClearCaught lowers it, so tapping again during a throw
  // neither restarts the rope nor charges the worker.
  isThrow = true;
  if (rope) rope->Throw();
  npcInfo->VitalityCount(-kThrowVitality);
  UpdateVitality();
}

void UICaughtPanel::BeginThrow() {
  Show(throwBtn, true);
  Show(tug, false);
}

void UICaughtPanel::BeginTug() {
  Show(throwBtn, false);
  Show(tug, true);
}

void UICaughtPanel::SetCaughtObj(fv::GameObject* scene) {
  Caught* caught = scene ? scene->GetComponent<Caught>() : nullptr;
  // Without a Caught component nothing changes, and an earlier selection stays.
  if (!caught) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(scene->name(), 1.0f);
  selectedCaught = caught;
  scene->SetActive(true);
}

void UICaughtPanel::TouchToCaught() {
  if (selectedCaught && selectedCaught->gameObject()->activeInHierarchy()) selectedCaught->Tug();
}

void UICaughtPanel::ShowAnimalTip(const std::string& name) {
  Show(tug, false);
  if (!animalIcon) return;
  ItemManager* items = ItemManager::Instance();
  if (ItemData* item = items ? items->Find(name) : nullptr) {
    animalIcon->SetSprite(item->itemBag());
    animalIcon->SetNativeSize();
  }
  fv::Transform* banner = animalIcon->transform()->parent();
  if (!banner) return;
  // A second catch within the slide's one second restarts the banner: the old tween is stopped, y
  // goes back to 0 and the new slide runs down to 100 - 960 = -860.
  fv::Tween::Kill(banner->gameObject());
  banner->SetLocalPosition({0, 0, 0});
  banner->gameObject()->SetActive(true);
  fv::Ref<fv::GameObject> ref(banner->gameObject());
  fv::Tween::LocalMoveY(banner, kBannerEndY, kBannerSeconds).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void UICaughtPanel::ClearCaught() {
  if (selectedCaught) selectedCaught->gameObject()->SetActive(false);
  selectedCaught = nullptr;
  isThrow = false;
  Show(tug, false);
}

void UICaughtPanel::Back() {
  Click();
  if (HusbandryManager* hm = HusbandryManager::Instance()) hm->EndHuntingGame();
}

}  // namespace flint
