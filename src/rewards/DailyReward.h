#pragma once
// One day of the check-in calendar: its reward, its date and the look that follows from both.

#include "platform/core/Component.h"
#include "platform/time/DateTime.h"
#include "rewards/CheckInStatus.h"

namespace fv {
class GameObject;
class Image;
class Text;
}  // namespace fv

namespace flint {

class ItemData;
class UIDailyCheckInPanel;

// A row of the calendar's day layout; its day index is its position among its siblings there.
class DailyReward : public fv::Component {
 public:
  const char* TypeName() const override { return "DailyReward"; }
  void Start() override;
  void OnEnable() override;

  // The claim button: pays the day while it is still the current UTC day.
  void CheckIn();
  // The missed mark's watch button: pays the day after a rewarded advertisement.
  void ViewAd();
  // Pays the day and marks it paid; a day already paid pays nothing.
  void GetReward();
  // Sets whether the day is paid and rebuilds the look from the dates.
  void ShowByStatus(bool isSign);

  int DayIndex() const;
  CheckInStatus Status() const { return status_; }

  UIDailyCheckInPanel* panel = nullptr;
  fv::Image* icon = nullptr;
  fv::Text* titleText = nullptr;
  fv::GameObject* commonBg = nullptr;
  fv::GameObject* getBtn = nullptr;
  fv::GameObject* checkedBg = nullptr;
  fv::GameObject* replenishBg = nullptr;
  ItemData* rewardItem = nullptr;
  int count = 0;
  fv::Text* countText = nullptr;
  bool isSign = false;
  // Midnight of this row's calendar date: the cycle's first day plus the day index.
  fv::DateTime today;

 private:
  void ShowLook();
  CheckInStatus status_ = CheckInStatus::Common;
};

}  // namespace flint
