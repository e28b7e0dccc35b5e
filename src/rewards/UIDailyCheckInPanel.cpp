#include "rewards/UIDailyCheckInPanel.h"

#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "rewards/CheckInRecord.h"
#include "rewards/CheckInStatus.h"
#include "rewards/DailyReward.h"

namespace flint {

fv::DateTime UIDailyCheckInPanel::UtcToday() {
  return fv::Clock::UtcNow().Date();
}

void UIDailyCheckInPanel::Active() {
  OpenPlain("Active", 1.0f);
}

void UIDailyCheckInPanel::UnActive() {
  ClosePlain();
}

void UIDailyCheckInPanel::Start() {
  CheckCycle();
  LoadRows();
}

void UIDailyCheckInPanel::CheckCycle() {
  const fv::StoredText stored = CheckInRecord::FirstDay();
  if (!stored.Has()) stored.Set(fv::Culture::FormatShortDate(UtcToday()));
  firstDate = stored.Get(fv::Culture::FormatShortDate(UtcToday()));
  const std::optional<fv::DateTime> first = fv::Culture::ParseShortDate(firstDate);
  if (!first) {
    // Damaged: it reads in none of the cultures' forms. Its days cannot be placed any more, but
    // the paid marks still say which rewards were handed out, so they stay and no day pays twice.
    fv::Log::Warn(
        "stored FirstDate \"{}\" reads in no culture's form; the check-in cycle starts today and "
        "keeps its paid marks",
        fv::Log::Excerpt(firstDate));
    StartCycle(false);
    return;
  }
  firstDay = first->Date();
  // A first day ahead of today comes from a clock set back. Starting afresh there would clear the
  // paid marks and pay day 1 again at every such visit; the cycle is left as it is instead, its
  // rows waiting for their days, so it is the cycle it was once the clock comes back.
  if (Common::SubTime(UtcToday(), firstDay) >= kCheckInCycleDays) StartCycle(true);
}

void UIDailyCheckInPanel::StartCycle(bool clearMarks) {
  firstDay = UtcToday();
  firstDate = fv::Culture::FormatShortDate(firstDay);
  CheckInRecord::FirstDay().Set(firstDate);
  if (!clearMarks) return;
  checkInArray.assign(dailyRewardList.size(), false);
  CheckInRecord::PaidDays().Set(checkInArray);
}

void UIDailyCheckInPanel::LoadRows() {
  const size_t n = dailyRewardList.size();
  if (CheckInRecord::PaidDays().Has()) {
    // One flag past the calendar is enough to know the stored list is too long.
    checkInArray = CheckInRecord::PaidDays().Get(n + 1);
    if (checkInArray.size() != n) {
      // A calendar authored with another number of days: keep the days both agree on, and store
      // the list fitted, so the warning is given once.
      fv::Log::Warn("stored CheckInArray has {} {} days, the calendar {}; fitting it",
                    checkInArray.size() > n ? "more than" : "only",
                    std::min(checkInArray.size(), n), n);
      checkInArray.resize(n, false);
      CheckInRecord::PaidDays().Set(checkInArray);
    }
  } else {
    checkInArray.assign(n, false);
  }
  for (size_t i = 0; i < n; ++i)
    if (dailyRewardList[i]) dailyRewardList[i]->ShowByStatus(checkInArray[i]);
}

void UIDailyCheckInPanel::SaveCheckInData(int index) {
  if (index < 0) return;
  if (checkInArray.size() < dailyRewardList.size())
    checkInArray.resize(dailyRewardList.size(), false);
  if (static_cast<size_t>(index) >= checkInArray.size()) return;
  checkInArray[static_cast<size_t>(index)] = true;
  CheckInRecord::PaidDays().Set(checkInArray);
}

void UIDailyCheckInPanel::AdReplenish() {
  DailyReward* row = selectedDailyReward;
  selectedDailyReward = nullptr;
  if (row) row->GetReward();
}

}  // namespace flint
