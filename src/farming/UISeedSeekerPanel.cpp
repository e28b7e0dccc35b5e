/*
 * Sends the seed seeker to a map, shows the cycle while it is away and calls it home. SelectMap
 * and GetAndBack both walk the marker with a tween and finish in JudgeSeeking once it arrives.
 * That method turns isSeeking and the stored map index into marker position, buttons and
 * collection, and Start and OnEnable use it too, so the window matches the seeker's state when it
 * appears.
 */
#include "farming/UISeedSeekerPanel.h"

#include <string>

#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "economy/UINPCDetail.h"
#include "farming/SeedSeekerNPC.h"
#include "farming/SeekerRecord.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIGuidePanel.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

void Play(const std::string& sound) {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound(sound, 1.0f);
}

}  // namespace

void UISeedSeekerPanel::Start() {
  if (location) location->SetLocalPosition(kHomePosition);
  ShowVitality();
  JudgeSeeking();
}

void UISeedSeekerPanel::OnEnable() {
  JudgeSeeking();
  ShowVitality();
}

void UISeedSeekerPanel::Update() {
  if (!seedSeeker || !seedSeeker->isSeeking) return;
  ShowVitality();
  // Goes from 0 with the whole interval left to 1 with none left; the check keeps a zero interval
  // out of the division.
  if (slider && seedSeeker->maxHarvestInterval > 0)
    slider->SetValue((seedSeeker->maxHarvestInterval - seedSeeker->harvestInterval) /
                     seedSeeker->maxHarvestInterval);
  shownTime_.Show(timeText, seedSeeker->harvestInterval);
}

void UISeedSeekerPanel::Active() {
  OpenPlain("Active", 1.0f);
}

void UISeedSeekerPanel::UnActive() {
  ClosePlain();
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report("Back");
}

void UISeedSeekerPanel::SelectMap(int index) {
  if (!seedSeeker || index < 0 || index >= static_cast<int>(mapList.size())) return;
  // Map 0 is open from level 0; map 2 needs level 2 * 3 = 6, so level 5 gets the tip.
  if (seedSeeker->level < index * kLevelsPerMap) {
    UITipsPanel::Show(TipType::LevelTip);
    return;
  }
  if (!seedSeeker->JudgeVitality()) {
    UINPCDetail::ShowTired(seedSeeker);
    return;
  }
  Play("Click");
  if (!location) return;
  // Both walks have the marker's object as target, so a walk still under way ends before another
  // moves the same marker.
  fv::Tween::Kill(location->gameObject());
  fv::Ref<UISeedSeekerPanel> self(this);
  fv::Tween::LocalMove(location, mapList[static_cast<size_t>(index)]->localPosition(), kWalkSeconds)
      .SetTarget(location->gameObject())
      .OnComplete([self, index] {
        if (!self || !self->seedSeeker) return;
        Play("SeedSeekerNPC");
        // The map is stored before JudgeSeeking runs, which places the marker from this record and
        // returns early without it.
        SeekerRecord::Map().Set(index);
        self->seedSeeker->BeginSeeking(static_cast<MapType>(index));
        self->JudgeSeeking();
      });
}

void UISeedSeekerPanel::GetAndBack() {
  Play("Click");
  if (slider) slider->SetValue(0);
  shownTime_.Show(timeText, 0);
  ShowVitality();
  if (!seedSeeker) return;
  // Cleared before the walk, so Update stops at once and does not overwrite the emptied slider and
  // time.
  seedSeeker->isSeeking = false;
  const float s = SeedSeekerNPC::kHomeScale;
  seedSeeker->transform()->SetLocalScale({-s, s, s});
  if (!location) return;
  fv::Tween::Kill(location->gameObject());
  fv::Ref<UISeedSeekerPanel> self(this);
  fv::Tween::LocalMove(location, kHomePosition, kWalkSeconds)
      .SetTarget(location->gameObject())
      .OnComplete([self] {
        if (self) self->JudgeSeeking();
      });
}

void UISeedSeekerPanel::JudgeSeeking() {
  if (!seedSeeker) return;
  if (!seedSeeker->isSeeking) {
    SetSearching(false);
    // The walk home may end after the window was closed; the finds then wait until OnEnable comes
    // through here again.
    if (gameObject()->activeInHierarchy()) seedSeeker->GetItems();
    return;
  }
  if (!SeekerRecord::Map().Has()) return;
  const int stored = SeekerRecord::Map().Get();
  if (location && stored >= 0 && stored < static_cast<int>(mapList.size()))
    location->SetLocalPosition(mapList[static_cast<size_t>(stored)]->localPosition());
  SetSearching(true);
}

void UISeedSeekerPanel::SetSearching(bool searching) {
  if (location) {
    if (fv::Transform* search = location->Find("Search"))
      search->gameObject()->SetActive(searching);
  }
  if (controlBtns) controlBtns->SetActive(searching);
  if (selectTip) selectTip->SetActive(!searching);
}

void UISeedSeekerPanel::ShowVitality() {
  if (vitalityText && seedSeeker) vitalityText->SetText(std::to_string(seedSeeker->nowVitality));
}

}  // namespace flint
