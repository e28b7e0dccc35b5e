/*
 * Runs one day of the check-in calendar: it picks the day's look from its date and paid mark, and
 * pays its reward. The row's place among its siblings is its day index, which sets the title, the
 * date and the index saved through the panel. ShowByStatus has to run before a claim, since it
 * sets the date CheckIn compares with the clock. ViewAd pays nothing itself; it leaves this row
 * selected on the panel and requests an advertisement.
 */
#include "rewards/DailyReward.h"

#include "ads/AdManager.h"
#include "economy/GameManager.h"
#include "economy/ItemData.h"
#include "foundation/Common.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/text/TranslationService.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/GetItem.h"
#include "rewards/TaskManager.h"
#include "rewards/TaskType.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "rewards/UIGetItemsPanel.h"
#include "ui/UIMrg.h"

namespace flint {
namespace {

void Show(fv::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

int DailyReward::DayIndex() const {
  return transform()->GetSiblingIndex();
}

void DailyReward::Start() {
  if (icon && rewardItem) icon->SetSprite(rewardItem->iconPath());
}

void DailyReward::OnEnable() {
  if (!titleText) return;
  // The table's text carries the place of the number: "Day {0}", "第{0}天".
  std::string title = fv::TranslationService::Get("CheckInDay");
  const std::string n = std::to_string(DayIndex() + 1);
  const size_t at = title.find("{0}");
  // Index 0 reads "Day 1"; a text without the placeholder gets the number appended after a space.
  if (at == std::string::npos) {
    title += " " + n;
  } else {
    title.replace(at, 3, n);
  }
  titleText->SetText(title);
}

void DailyReward::ShowByStatus(bool sign) {
  isSign = sign;
  ShowLook();
}

void DailyReward::ShowLook() {
  if (countText) countText->SetText(Common::GetStrByIntger(count));
  if (panel) today = panel->firstDay.AddDays(DayIndex());
  // With a first day of 1 March, index 2 is 3 March; on 5 March the difference is negative, so an
  // unpaid row shows as missed.
  const int d = Common::SubTime(today, UIDailyCheckInPanel::UtcToday());
  // The paid mark is tested first, or a paid day would turn into a missed one once its date
  // passed.
  if (isSign) {
    status_ = CheckInStatus::Checked;
  } else if (d < 0) {
    status_ = CheckInStatus::Miss;
  } else if (d == 0) {
    status_ = CheckInStatus::Today;
  } else {
    status_ = CheckInStatus::Common;
  }
  Show(checkedBg, status_ == CheckInStatus::Checked);
  Show(replenishBg, status_ == CheckInStatus::Miss);
  Show(getBtn, status_ == CheckInStatus::Today);
}

void DailyReward::CheckIn() {
  // The date is checked again at the press, because the claim button may still be showing after
  // the UTC day has changed.
  if (isSign || !Common::IsOneDay(today, fv::Clock::UtcNow())) return;
  if (TaskManager* tasks = TaskManager::Instance()) tasks->AddTaskProgress(TaskType::LoginTask, 1);
  GetReward();
}

void DailyReward::ViewAd() {
  if (isSign) return;
  if (panel) panel->selectedDailyReward = this;
  if (AdManager* ads = AdManager::Existing()) ads->ShowRewardAd(AdType::Replenish);
}

void DailyReward::GetReward() {
  // The date is not tested here, so a missed day can be paid too; isSign stops a second payment.
  if (isSign || !rewardItem) return;
  Vibrate(HapticMoment::Reward);
  const std::vector<GetItem> reward{GetItem(rewardItem->name(), count)};
  UIMrg* m = UIMrg::Instance();
  if (UIGetItemsPanel* display = m ? m->GetItems() : nullptr) {
    display->ShowItem(reward);
  } else if (GameManager* gm = GameManager::Instance()) {
    // Without the display the day is still paid, so a paid mark never stands for nothing.
    gm->UseResources(rewardItem->name(), count);
  }
  if (panel) panel->SaveCheckInData(DayIndex());
  isSign = true;
  status_ = CheckInStatus::Checked;
  Show(checkedBg, true);
  Show(getBtn, false);
  Show(replenishBg, false);
}

}  // namespace flint
