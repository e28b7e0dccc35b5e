#pragma once
// One row of the task panel: a daily task's progress, its claim button and its reward.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/DateTime.h"
#include "platform/tween/TweenHandle.h"
#include "rewards/TaskData.h"

namespace fv {
class Text;
class Slider;
class Button;
}  // namespace fv

namespace flint {

// The row's object name identifies the task in the store: name + date holds today's progress,
// name + "Data" + date the record written when the reward is claimed.
class Task : public fv::Component {
 public:
  const char* TypeName() const override { return "Task"; }
  void OnEnable() override;

  // Today's state: a claimed task stays hidden, any other starts from the stored progress.
  void InitTask();
  // Puts a row of an earlier day back as it stood before that day's events (shown, in its
  // place), so the next InitTask reads it as a start on the new day would.
  void StartNewDay();
  int homeIndex() const { return homeIndex_; }
  // Hides the row for the rest of the day as a claimed one, taking no progress or claim.
  void EndDay();
  // One qualifying action; ignored once the target is reached.
  void AddProgress(int value);
  // The claim button.
  // A press on the claim button while it is off: a task not done yet says so.
  void RefusedClaim();
  void CompleteTask();

  // Today's keys as the current culture writes them: where this run stores.
  std::string ProgressKey() const;
  std::string DataKey() const;
  // Today's keys of the row named `object`, for readers that have no row at hand.
  static std::string ProgressKeyFor(const std::string& object);
  static std::string DataKeyFor(const std::string& object);
  // The row `object`'s stored record of today over `record`, its authored one, mending
  // nothing; none when none is stored or it does not read.
  static std::optional<TaskData> StoredData(const std::string& object, TaskData record);
  // Whether a row of that record shows at all: it is not claimed and its progress is possible.
  static bool Shown(const TaskData& record);
  // Whether the row `object` waits to be claimed today, read from the store as the row reads it.
  static bool StoredClaimable(const std::string& object, const TaskData& authored);
  // Today's progress and claim record of the row named `object`, under today's date as any
  // shipped culture writes it: a switch of the phone's region format mid-day neither restarts
  // a task nor lets a claimed one pay again. TodayProgressFor mends a bad count under the
  // current culture's key; StoredProgressFor only reads.
  static int TodayProgressFor(const std::string& object);
  static int StoredProgressFor(const std::string& object);
  static std::optional<fv::StoredRecord<TaskData>> TodayState(const std::string& object);
  // Whether `entry` is a key of the row named `object` for a day before `today`: its progress
  // (a number) or its claim record (a text) under a date every shipped culture reads as earlier.
  // `lastPlayed`, the latest day the tasks were set up on when that was before today, settles a
  // date two cultures read differently: nothing has been written today yet, so a key some
  // culture reads as that day or earlier is of an earlier day.
  static bool IsKeyOfEarlierDay(const std::string& object, const fv::StoreEntry& entry,
                                fv::DateTime today,
                                std::optional<fv::DateTime> lastPlayed = std::nullopt);

  // Where the claimed row slides to, in the list's units, and how fast.
  static constexpr float kSlideOutX = 1200.0f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kPulseScale = 1.2f;
  static constexpr float kPulseSeconds = 1.0f;
  static constexpr int kFlyingIcons = 5;

  TaskData taskData;
  fv::Text* nowProgressText = nullptr;
  fv::Text* rewardCoinText = nullptr;
  fv::Slider* slider = nullptr;
  fv::Button* rewardBtn = nullptr;
  fv::TweenHandle tweener;
  bool isNotFirst = false;

 private:
  // Where the row rests before a claim slides it out, and its place in the list before a
  // claimable row was moved first.
  float homeX_ = 0.0f;
  int homeIndex_ = 0;

  void JudgeRewardBtn();
  void GetAni();
  void SaveTaskData();
  void SetProgressBar();
};

}  // namespace flint
