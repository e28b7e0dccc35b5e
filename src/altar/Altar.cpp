#include "altar/Altar.h"

#include <algorithm>

#include "altar/AltarRecord.h"
#include "altar/UISacrificePanel.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Culture.h"
#include "ui/GameCamera.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"

namespace flint {
namespace {

constexpr const char* kTimeoutCall = "RitualTimeout";

void SetShown(fv::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

UIMainPanel* MainPanel() {
  UIMrg* m = UIMrg::Instance();
  return m ? m->MainPanel() : nullptr;
}

}  // namespace

std::optional<Common::Wait> Altar::StoredWait(const fv::DateTime& now) {
  const fv::StoredText end = AltarRecord::RestEnd();
  if (!end.Has()) return std::nullopt;
  return Common::ReadWait("", end.Get(), kCoolDownSeconds, kCoolDownSeconds, now);
}

void Altar::Start() {
  // A clock moved back never makes the player wait longer than a rest, and an end that does not
  // read starts a whole one rather than opening the altar early.
  const double remaining =
      Common::StoredWaitLeft(AltarRecord::RestEnd().key(), kCoolDownSeconds, kCoolDownSeconds);
  if (remaining > 0) {
    StartTiming(static_cast<float>(remaining));
    ShowCooling();
  } else {
    ShowAvailable();
  }
}

void Altar::OnApplicationPause(bool paused) {
  // The timer stands still in the background, but the rest is a stored end time: on return the
  // countdown is set to what that time says is left.
  if (paused || state_ != State::Cooling) return;
  const double remaining =
      Common::StoredWaitLeft(AltarRecord::RestEnd().key(), kCoolDownSeconds, kCoolDownSeconds);
  if (remaining > 0) {
    StartTiming(static_cast<float>(remaining));
  } else {
    if (timer) timer->destory();
    OnComplete();
  }
}

void Altar::Selected() {
  if (UIMrg* m = UIMrg::Instance())
    if (UISacrificePanel* panel = m->SacrificePanel()) panel->Active();
}

void Altar::RitualsStart() {
  SetShown(magicPoint, false);
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Altar", 1.0f);
  // A paid offering is never kept waiting: a rest that still runs gives way to the new ritual,
  // and the ritual's end starts a full one.
  if (timer) timer->destory();
  state_ = State::Ritual;

  SetShown(magicZone, false);
  if (GameCamera* cam = GameCamera::Instance()) cam->ZoomChange(kRitualZoom);
  if (UIMainPanel* main = MainPanel()) {
    main->ShowWarning();
    main->HideAllUI();
  }
  // Shown again, the fire plays its ritual from the beginning.
  SetShown(magicZone, true);
  if (fv::Animator* ani = ZoneAnimator()) ani->Play(kRitualState);

  fv::Ref<Altar> self(this);
  CancelInvoke(kTimeoutCall);
  Invoke(kTimeoutCall, kRitualTimeoutSeconds, [self] {
    if (!self) return;
    fv::Log::Warn("the ritual's animation never reported its end; ending it after {:.0f} s",
                  kRitualTimeoutSeconds);
    self->RitualsEnd();
  });
}

void Altar::RitualsEnd() {
  if (state_ != State::Ritual) return;
  CancelInvoke(kTimeoutCall);
  if (UIMainPanel* main = MainPanel()) {
    main->HideWarning();
    main->ShowAllUI();
  }
  if (GameCamera* cam = GameCamera::Instance()) cam->ZoomChange(0);
  StoreEndIn(kCoolDownSeconds);
  StartTiming(kCoolDownSeconds);
  if (fv::Animator* ani = ZoneAnimator()) ani->Play(kBurnState);
}

void Altar::StartTiming(float targetTime) {
  EnsureTimer();
  state_ = State::Cooling;
  timer->StartFor(this, targetTime, &Altar::OnComplete);
}

void Altar::OnComplete() {
  if (state_ == State::Ritual) return;
  ShowAvailable();
}

void Altar::OnBuffEnded() {
  // A ritual that runs has granted the blessing after this one; its own rest follows.
  if (state_ == State::Ritual) return;
  if (state_ == State::Cooling) {
    if (timer) timer->destory();
    // The rest ends with the blessing, so a restart does not bring back a few seconds of it.
    StoreEndIn(0);
  }
  ShowAvailable();
  if (UIMrg* m = UIMrg::Instance())
    if (UISacrificePanel* panel = m->SacrificePanel()) panel->OnBlessingEnded();
}

void Altar::EnsureTimer() {
  if (!timer) timer = Timer::createTimer("Altar");
}

void Altar::ShowAvailable() {
  state_ = State::Available;
  SetShown(magicZone, false);
  SetShown(magicPoint, true);
}

void Altar::ShowCooling() {
  SetShown(magicPoint, false);
  SetShown(magicZone, true);
  if (fv::Animator* ani = ZoneAnimator()) ani->Play(kBurnState);
}

fv::Animator* Altar::ZoneAnimator() const {
  return magicZone ? magicZone->GetComponent<fv::Animator>() : nullptr;
}

void Altar::StoreEndIn(double seconds) {
  Common::StoreEndIn(AltarRecord::RestEnd().key(), seconds);
}

}  // namespace flint
