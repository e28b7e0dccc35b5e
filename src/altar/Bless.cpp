#include "altar/Bless.h"

#include <algorithm>

#include "altar/Altar.h"
#include "altar/BlessRecord.h"
#include "economy/Dictionary.h"
#include "foundation/Common.h"
#include "foundation/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace flint {

BlessType Bless::StoredType() {
  const int stored = BlessRecord::Kind().Get();
  if (stored < 0 || stored >= kBlessTypeCount) {
    // Mended as other stored values are: the kind it is read as is stored, so it warns once.
    fv::Log::Warn("stored BuffType {} is no blessing kind; reading it as Fox", stored);
    BlessRecord::Kind().Set(static_cast<int>(BlessType::Fox));
    return BlessType::Fox;
  }
  return static_cast<BlessType>(stored);
}

std::optional<Common::Wait> Bless::StoredWait(const fv::DateTime& now) {
  const fv::StoredText end = BlessRecord::End();
  if (!end.Has()) return std::nullopt;
  return Common::ReadWait("", end.Get(), kRitualSeconds, kUnreadableSeconds, now);
}

void Bless::Start() {
  const BlessType stored = StoredType();
  if (icon) icon->SetSprite(blessSprite[static_cast<int>(stored)]);

  // A clock moved back never stretches a blessing past a whole one; an end that does not read
  // grants nothing.
  const double remaining =
      Common::StoredWaitLeft(BlessRecord::End().key(), kRitualSeconds, kUnreadableSeconds);
  buffTime = remaining > 0 ? static_cast<float>(remaining) : 0.0f;

  EnsureTimer();
  if (buffTime > 0) {
    // The stored kind is what the player was granted, so the bonus resumes along with the icon.
    nowBlessType = stored;
    ShowTime(buffTime);
    SetIconShown(true);
    timer->StartFor(this, buffTime, &Bless::OnComplete, &Bless::OnProcess);
  } else {
    nowBlessType.reset();
    SetIconShown(false);
  }
}

void Bless::BuffStart(BlessType type, float targetTime) {
  nowBlessType = type;
  buffTime = targetTime;
  EnsureTimer();
  timer->StartFor(this, targetTime, &Bless::OnComplete, &Bless::OnProcess);
  if (icon) icon->SetSprite(blessSprite[static_cast<int>(type)]);
  ShowTime(targetTime);
  SetIconShown(true);
  BlessRecord::Kind().Set(static_cast<int>(type));
  Common::StoreEndIn(BlessRecord::End().key(), targetTime);
}

void Bless::OnProcess(float p) {
  const float left = buffTime - p;
  ShowTime(left);
  // Of 303 s granted, 302.5 s passed leaves 0.5 s, which hides the icon before OnComplete comes.
  if (left < kHideBelowSeconds) SetIconShown(false);
}

void Bless::OnComplete() {
  // Cleared before the altar is told, so whatever its handler calls already finds no blessing
  // running.
  nowBlessType.reset();
  if (altar) altar->OnBuffEnded();
  SetIconShown(false);
}

void Bless::EnsureTimer() {
  if (!timer) timer = Timer::createTimer(Dictionary::BuffTime);
}

void Bless::SetIconShown(bool shown) {
  if (icon) icon->gameObject()->SetActive(shown);
}

void Bless::ShowTime(float seconds) {
  shownTime_.Show(timeText, seconds);
}

}  // namespace flint
