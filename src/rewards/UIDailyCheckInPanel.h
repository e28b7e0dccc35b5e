#pragma once
// The check-in calendar: one reward per day of a 28-day cycle, missed days payable by
// advertisement.

#include <string>
#include <vector>

#include "platform/time/DateTime.h"
#include "ui/UIPanel.h"

namespace flint {

class DailyReward;

// A plain panel. Its rows are built once per loading of the main scene, the first time it shows;
// a day boundary passing while the game runs does not rebuild them.
class UIDailyCheckInPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIDailyCheckInPanel"; }
  void Start() override;

  void Active();
  void UnActive();
  // Marks day `index` paid and stores the whole array.
  void SaveCheckInData(int index);
  // Pays the row whose missed day was bought with an advertisement.
  void AdReplenish();

  // The current UTC date, midnight: rows, claims and the cycle all count days on this clock, so
  // no row is lost or paid twice when the local date and the UTC date differ.
  static fv::DateTime UtcToday();

  // The day rows in day order; their number is the number of days shown.
  std::vector<DailyReward*> dailyRewardList;
  std::string firstDate;
  std::vector<bool> checkInArray;
  DailyReward* selectedDailyReward = nullptr;
  // The parsed `firstDate`.
  fv::DateTime firstDay;

 private:
  void CheckCycle();
  // Today becomes the first day; `clearMarks` also makes every day unpaid.
  void StartCycle(bool clearMarks);
  void LoadRows();
};

}  // namespace flint
