#include "harvest/StorageProducer.h"

#include <algorithm>

#include "altar/Bless.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/PoolManager.h"
#include "harvest/HarvestManager.h"
#include "harvest/Lumbering.h"
#include "harvest/Mining.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "ui/UIGuidePanel.h"

namespace flint {

template <class Self>
int StorageProducer<Self>::Yield() const {
  // Figures that would take from the storage count as no yield.
  return npc ? std::max(npc->HarvestCount(), 0) : 0;
}

template <class Self>
int StorageProducer<Self>::BuffCount() const {
  // No blessing running gives no kind, so the plain yield.
  Bless* bless = Bless::Instance();
  return bless && bless->IsBlessed(BlessType::Bear) ? Yield() / 2 : 0;
}

template <class Self>
void StorageProducer<Self>::NPCInit() {
  maxStorage = HarvestManager::maxStorage;
  nowStorage = Common::ReadStoredInRange(setup_.stored(), 0, std::max(maxStorage, 0));
  RefreshText();
  // What was stored before a restart is new to the player until collected.
  if (tip) tip->SetActive(nowStorage > 0);
  this->gameObject()->SetActive(true);
  JudgeVitality();
  WorkStart();
}

template <class Self>
void StorageProducer<Self>::WorkStart() {
  if (this->IsInvoking(cycleName_)) return;
  // The period is fixed by the worker's level now; a level-up later only changes the yield.
  const float period = StorageFill::PeriodFor(Yield());
  fv::Ref<StorageProducer> self(this);
  this->InvokeRepeating(cycleName_, period, period, [self] {
    if (self) self->StoreCycle();
  });
}

template <class Self>
void StorageProducer<Self>::StoreCycle() {
  if (nowStorage < maxStorage) {
    if (npc) npc->VitalityCount(-kCycleVitality);
    nowStorage = std::min(maxStorage, nowStorage + Yield() + BuffCount());
    setup_.stored().Set(nowStorage);
    RefreshText();
    if (tip) tip->SetActive(true);
  }
  JudgeVitality();
}

template <class Self>
void StorageProducer<Self>::JudgeVitality() {
  const bool idle = !npc || npc->nowVitality <= 0 || nowStorage >= maxStorage;
  if (ani) ani->SetBool("isIdle", idle);
  if (!idle) WorkStart();
}

template <class Self>
void StorageProducer<Self>::Selected() {
  if (nowStorage <= 0) return;
  GameManager* gm = GameManager::Instance();
  if (gm) gm->AddNum();
  if (gm) gm->ShowGain(storage, nowStorage);
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("ClickObj", 1.0f);
  // Without an icon to fly, the landing would never come: the storage is credited at once.
  if (gm && storage && PoolManager::Find(itemTemplate)) {
    fv::Ref<StorageProducer> self(this);
    gm->HarvestItemAni(storage, setup_.target, itemTemplate, kFlyingIcons, [self] {
      if (self) self->Land();
    });
  } else {
    fv::Log::Error("no pool for the icons of {}; it is credited without the flight",
                   setup_.stored().key());
    Land();
  }
  RefreshText();
  if (tip) tip->SetActive(false);
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report(setup_.guideStep);
}

template <class Self>
void StorageProducer<Self>::Land() {
  // Whatever was stored between the tap and the landing goes with the rest.
  const int amount = nowStorage;
  GameManager* gm = GameManager::Instance();
  if (gm && amount > 0) (gm->*setup_.credit)(amount);
  nowStorage = 0;
  setup_.stored().Set(0);
  RefreshText();
  JudgeVitality();
}

template <class Self>
void StorageProducer<Self>::Upgrade() {
  maxStorage = HarvestManager::maxStorage;
  RefreshText();
  // A full storage that has room again sets its worker back to work at once.
  JudgeVitality();
}

template <class Self>
void StorageProducer<Self>::RefreshText() {
  if (storageText)
    storageText->SetText("(" + std::to_string(nowStorage) + "/" + std::to_string(maxStorage) + ")");
  if (!storageRenderer || fillLooks.empty()) return;
  const int last = static_cast<int>(fillLooks.size()) - 1;
  int look = last;
  if (nowStorage <= 0) {
    look = 0;
  } else if (nowStorage < maxStorage && last > 1) {
    // The pictures between empty and full share out the room in between.
    look = 1 + (last - 1) * nowStorage / std::max(maxStorage, 1);
  }
  if (look == shownLook_) return;
  shownLook_ = look;
  storageRenderer->SetSprite(fv::Sprite::Load(fillLooks[static_cast<size_t>(look)]));
}

template class StorageProducer<Lumbering>;
template class StorageProducer<Mining>;

}  // namespace flint
