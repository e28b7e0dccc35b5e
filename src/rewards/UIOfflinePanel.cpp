#include "rewards/UIOfflinePanel.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "economy/EconomyRecords.h"
#include "economy/GameManager.h"
#include "economy/NPC.h"
#include "foundation/Common.h"
#include "foundation/Forecast.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/OfflineRecord.h"

namespace flint {
namespace {

void SetAmount(fv::Text* text, int amount) {
  if (text) text->SetText("+" + std::to_string(amount));
}

}  // namespace

std::optional<fv::DateTime> UIOfflinePanel::OfflineSince() {
  if (!EconomyRecords::LastRun().Has()) return std::nullopt;
  const std::string stored = EconomyRecords::LastRun().Get();
  std::optional<fv::DateTime> then = fv::Culture::ParseGeneral(stored);
  if (!then)
    fv::Log::Warn("stored Offline \"{}\" does not read as a date-time; no time away is paid",
                  stored);
  return then;
}

int UIOfflinePanel::OfflineMinutes() {
  const std::optional<fv::DateTime> then = OfflineSince();
  if (!then) return 0;
  const fv::TimeSpan away = fv::Clock::UtcNow() - fv::Clock::ToUtc(*then);
  // Part minutes are dropped, so 3 min 59 s counts as 3 and still pays nothing; a clock set back
  // gives a negative count, which pays nothing either. Clamping comes before the cast because
  // converting a double outside int's range is undefined.
  const double minutes =
      std::clamp(std::trunc(away.TotalMinutes()), -double{kMaxMinutes}, double{kMaxMinutes});
  return static_cast<int>(minutes);
}

int UIOfflinePanel::PendingMinutes() {
  const fv::StoredInt pending = OfflineRecord::PendingMinutes();
  if (!pending.Has()) return 0;
  return Common::ReadStoredInRange(pending, 0, kMaxMinutes);
}

int UIOfflinePanel::MeatFor(int minutes) {
  // The cap is reached at 100 minutes: 45 minutes give 450, 250 give 1000.
  return std::min(kPerMinute * minutes, kMeatCap);
}

int UIOfflinePanel::WoodStoneFor(int minutes) {
  return std::min(kPerMinute * minutes, kWoodStoneCap);
}

void UIOfflinePanel::Init() {
  if (!GameManager::isCompletedGuide) return;
  GameManager* gm = GameManager::Instance();
  const int away = OfflineMinutes();
  const int fresh = away > kFreeMinutes ? away : 0;
  const int minutes = std::min(PendingMinutes() + fresh, kMaxMinutes);
  if (minutes <= 0) {
    if (OfflineRecord::PendingMinutes().Has()) OfflineRecord::PendingMinutes().Delete();
    if (gm) gm->BeginAction();
    return;
  }
  rewardMeat = MeatFor(minutes);
  rewardWood = rewardStone = WoodStoneFor(minutes);
  SetAmount(rewardMeatText, rewardMeat);
  SetAmount(rewardWoodText, rewardWood);
  SetAmount(rewardStoneText, rewardStone);
  // Read before anything is stored below, so it reports the absence just ended.
  ShowSummary(minutes, OfflineSince());
  Active();
  // One action: the pay waits in the store until it is collected, while the time it pays for is
  // recorded as paid and the workers get their vitality for this absence only. A game closed
  // before the collect shows the same pay again, with no second refill and no minute counted
  // twice.
  fv::StoreTransaction action;
  OfflineRecord::PendingMinutes().Set(minutes);
  GameManager::SaveLastTime();
  if (gm && fresh > 0)
    for (NPC* npc : gm->npcList)
      if (npc) npc->VitalityCount(kVitalityPerMinute * fresh);
}

void UIOfflinePanel::ShowSummary(int minutes, const std::optional<fv::DateTime>& since) {
  if (awayText)
    awayText->SetText(fv::TranslationService::Format("SummaryAway", "Away for {0}",
                                                     Common::DurationText(60.0 * minutes)));
  // Each module says what of its own became ready meanwhile.
  std::vector<ForecastLine> lines;
  if (since) lines = Forecast::BecameReady(*since, fv::Clock::Now());
  for (size_t i = 0; i < summaryRows.size(); ++i) {
    const SummaryRow& r = summaryRows[i];
    const bool shown = i < lines.size();
    if (r.row) r.row->SetActive(shown);
    if (!shown) continue;
    if (r.icon) r.icon->SetSprite(lines[i].icon);
    if (r.text) r.text->SetText(lines[i].caption);
  }
}

void UIOfflinePanel::Active() {
  OpenOptions o;
  o.volume = kOpenVolume;
  o.testIsOpen = false;
  o.resetScale = false;
  OpenScaling(nullptr, o);
  paid_ = false;
  if (thanksBtn) {
    thanksBtn->SetLocalScale({0, 0, 0});
    fv::Tween::Scale(thanksBtn, 1.0f, kThanksGrowSeconds).SetDelay(kThanksDelaySeconds);
  }
}

void UIOfflinePanel::ViewAd() {
  if (paid_) return;
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::OffLine);
}

void UIOfflinePanel::GetReward(int value) {
  if (paid_) return;
  paid_ = true;
  Vibrate(HapticMoment::Reward);
  {
    // The three resources and the end of the waiting pay reach the store together.
    fv::StoreTransaction action;
    if (GameManager* gm = GameManager::Instance()) {
      fv::Transform* from = win ? win : transform();
      gm->ResourcesAni(from, ResourcesType::Meat, kFlyingPieces);
      gm->ResourcesAni(from, ResourcesType::Wood, kFlyingPieces);
      gm->ResourcesAni(from, ResourcesType::Stone, kFlyingPieces);
      gm->MeatCount(value * rewardMeat);
      gm->WoodCount(value * rewardWood);
      gm->StoneCount(value * rewardStone);
    }
    OfflineRecord::PendingMinutes().Delete();
    // Time spent looking at the panel is play, not absence.
    GameManager::SaveLastTime();
  }
  UnActive();
}

void UIOfflinePanel::UnActive() {
  // The 60-second cycle starts only once the window has gone, so its first tick (and the chest
  // count) starts from the moment the village is back in view.
  CloseScaling(
      true,
      [] {
        if (GameManager* gm = GameManager::Instance()) gm->BeginAction();
      },
      false, false);
}

}  // namespace flint
