#include "rewards/Task.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "economy/GameManager.h"
#include "economy/ItemData.h"
#include "foundation/BackManager.h"
#include "foundation/Common.h"
#include "foundation/Haptics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/store/StoredRecord.h"
#include "platform/time/Clock.h"
#include "platform/time/Culture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/TaskManager.h"
#include "rewards/TaskRecord.h"
#include "ui/UITipsPanel.h"

namespace flint {
namespace {

// The local date, unlike the check-in calendar, which counts UTC days.
std::string Today() {
  return fv::Culture::FormatShortDate(fv::Clock::Now());
}

void ShowBadge(bool show) {
  if (TaskManager* m = TaskManager::Instance()) m->ShowTaskTip(show);
}

}  // namespace

std::string Task::ProgressKey() const {
  return ProgressKeyFor(gameObject()->name());
}
std::string Task::DataKey() const {
  return DataKeyFor(gameObject()->name());
}
std::string Task::ProgressKeyFor(const std::string& object) {
  return TaskRecord::Progress(object, Today()).key();
}
std::optional<TaskData> Task::StoredData(const std::string& object, TaskData record) {
  // Within the record's bounds as the row reads it, but nothing is written back here.
  const std::optional<fv::StoredRecord<TaskData>> state = TodayState(object);
  if (!state) return std::nullopt;
  return state->Peek(std::move(record));
}

bool Task::Shown(const TaskData& record) {
  return record.MaxProgress >= record.Progress && record.Status != TaskStatus::Received;
}

bool Task::StoredClaimable(const std::string& object, const TaskData& authored) {
  TaskData record = authored;
  if (std::optional<TaskData> stored = StoredData(object, authored)) {
    if (!Shown(*stored)) return false;
    record = *stored;
  } else {
    record.Status = TaskStatus::Uncompleted;
  }
  // Today's progress decides, as a row that sets itself up reads it.
  return record.Status == TaskStatus::Completed || StoredProgressFor(object) >= record.MaxProgress;
}

std::string Task::DataKeyFor(const std::string& object) {
  return TaskRecord::State(object, Today()).key();
}

int Task::TodayProgressFor(const std::string& object) {
  // The current culture's key is the one this day writes, so it is the one mended when bad.
  Common::ReadStoredInRange(TaskRecord::Progress(object, Today()), 0,
                            std::numeric_limits<int32_t>::max());
  return StoredProgressFor(object);
}

int Task::StoredProgressFor(const std::string& object) {
  // Progress only grows within a day, so the furthest count is the one the day reached.
  int progress = TaskRecord::Progress(object, Today()).Get();
  for (const std::string& day : fv::Culture::ShortDateTexts(fv::Clock::Now()))
    progress = std::max(progress, TaskRecord::Progress(object, day).Get());
  return progress;
}

std::optional<fv::StoredRecord<TaskData>> Task::TodayState(const std::string& object) {
  for (const std::string& day : fv::Culture::ShortDateTexts(fv::Clock::Now()))
    if (fv::StoredRecord<TaskData> state = TaskRecord::State(object, day); state.Has())
      return state;
  return std::nullopt;
}

bool Task::IsKeyOfEarlierDay(const std::string& object, const fv::StoreEntry& entry,
                             fv::DateTime today, std::optional<fv::DateTime> lastPlayed) {
  if (entry.key.size() <= object.size() || entry.key.compare(0, object.size(), object) != 0)
    return false;
  std::string_view date = std::string_view(entry.key).substr(object.size());
  const bool record = entry.Kind() == fv::StoreKind::Text;
  if (record) {
    constexpr std::string_view kData = "Data";
    if (!date.starts_with(kData)) return false;
    date.remove_prefix(kData.size());
  }
  const std::string text(date);
  const std::vector<fv::DateTime> days = fv::Culture::ShortDateReadings(text);
  if (days.empty()) return false;
  // "12/11/2026" is 11 December to en-US and 12 November to pt-BR: on the first start of
  // 11 December after playing 12 November, it can only be November's.
  if (lastPlayed && *lastPlayed < today &&
      std::any_of(days.begin(), days.end(), [&](fv::DateTime d) { return d <= *lastPlayed; }))
    return true;
  // A date some culture reads as today may be today's key written before the region changed,
  // which must survive a change back.
  if (std::find(days.begin(), days.end(), today) != days.end()) return false;
  // Otherwise the key is of the day this culture reads, as it most likely wrote it; "1/2/2027"
  // is 2 January here even though another culture would read a day to come.
  if (std::optional<fv::DateTime> own = fv::Culture::ParseShortDate(text)) return *own < today;
  return std::all_of(days.begin(), days.end(), [&](fv::DateTime d) { return d < today; });
}

void Task::OnEnable() {
  // Before InitTask the home place is not yet recorded, and judging could already move the row to
  // the front.
  if (isNotFirst) JudgeRewardBtn();
}

void Task::InitTask() {
  if (!isNotFirst) {
    homeX_ = transform()->localPosition().x;
    homeIndex_ = transform()->GetSiblingIndex();
  }
  bool restored = false;
  if (const std::optional<fv::StoredRecord<TaskData>> state = TodayState(gameObject()->name())) {
    if (std::optional<TaskData> stored = state->Read(taskData)) {
      taskData = *stored;
      restored = true;
      if (Shown(taskData)) {
        JudgeRewardBtn();
      } else {
        gameObject()->SetActive(false);
      }
    } else {
      fv::Log::Warn("stored task record {} = \"{}\" does not parse; the task starts fresh",
                    state->key(), fv::Log::Excerpt(state->Text()));
    }
  }
  if (!restored) {
    taskData.Progress = 0;
    taskData.Status = TaskStatus::Uncompleted;
    JudgeRewardBtn();
  }
  isNotFirst = true;
}

void Task::SetProgressBar() {
  if (slider && taskData.MaxProgress > 0)
    slider->SetValue(static_cast<float>(taskData.Progress) /
                     static_cast<float>(taskData.MaxProgress));
}

void Task::JudgeRewardBtn() {
  taskData.Progress = TodayProgressFor(gameObject()->name());
  if (nowProgressText)
    nowProgressText->SetText(std::to_string(taskData.Progress) + "/" +
                             std::to_string(taskData.MaxProgress));
  SetProgressBar();
  if (rewardCoinText) rewardCoinText->SetText(std::to_string(taskData.RewardCount));
  if (taskData.Status == TaskStatus::Uncompleted && rewardBtn) {
    tweener.Kill();
    rewardBtn->transform()->SetLocalScale({1, 1, 1});
    if (taskData.Progress < taskData.MaxProgress) {
      rewardBtn->SetInteractable(false);
    } else {
      rewardBtn->SetInteractable(true);
      tweener = fv::Tween::Scale(rewardBtn->transform(), kPulseScale, kPulseSeconds)
                    .SetLoops(-1, fv::LoopType::Yoyo)
                    .SetTarget(rewardBtn->gameObject());
      taskData.Status = TaskStatus::Completed;
      // Claimable tasks lead the list.
      transform()->SetAsFirstSibling();
    }
  }
  if (taskData.Status == TaskStatus::Completed) ShowBadge(true);
}

void Task::StartNewDay() {
  tweener.Kill();
  // Ends a slide still running; its completion would otherwise hide the row again in the new day.
  fv::Tween::Kill(gameObject());
  const fv::Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({homeX_, p.y, p.z});
  transform()->SetSiblingIndex(homeIndex_);
  if (rewardBtn) rewardBtn->transform()->SetLocalScale({1, 1, 1});
  // Yesterday's state must not survive into the new day's record.
  taskData.Progress = 0;
  taskData.Status = TaskStatus::Uncompleted;
  // Comes after the reset because showing the row can run OnEnable, which judges it by Status.
  gameObject()->SetActive(true);
}

void Task::EndDay() {
  tweener.Kill();
  taskData.Status = TaskStatus::Received;
  gameObject()->SetActive(false);
}

void Task::AddProgress(int value) {
  if (taskData.Status != TaskStatus::Uncompleted) return;
  taskData.Progress = fv::SaturatingAdd(taskData.Progress, value);
  SetProgressBar();
  if (taskData.Progress >= taskData.MaxProgress) {
    taskData.Status = TaskStatus::Completed;
    ShowBadge(true);
    if (rewardBtn) rewardBtn->SetInteractable(true);
  }
  TaskRecord::Progress(gameObject()->name(), Today()).Set(taskData.Progress);
}

void Task::CompleteTask() {
  // A task finished yesterday is not claimable today: the new day starts it afresh first.
  if (TaskManager* m = TaskManager::Instance()) m->JudgeDay();
  // A claim is accepted once: the button goes dead at once while the row slides away.
  if (taskData.Status != TaskStatus::Completed) return;
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Task", 1.0f);
  Vibrate(HapticMoment::Reward);
  if (rewardBtn) rewardBtn->SetInteractable(false);
  tweener.Kill();
  fv::Ref<Task> self(this);
  fv::Tween::LocalMoveX(transform(), kSlideOutX, kSlideSeconds)
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
      });
  GetAni();
  taskData.Status = TaskStatus::Received;
  SaveTaskData();
  if (TaskManager* m = TaskManager::Instance()) m->VerTask();
}

void Task::RefusedClaim() {
  if (taskData.Status == TaskStatus::Uncompleted) UITipsPanel::Reason("TaskNotDone");
}

void Task::GetAni() {
  if (!taskData.RewardItem) return;
  GameManager* gm = GameManager::Instance();
  const std::string& name = taskData.RewardItem->name();
  if (gm) {
    if (name == "Meat") gm->HarvestItemAni(transform(), TargetPos::Meat, gm->meatUI, kFlyingIcons);
    if (name == "Wood") gm->HarvestItemAni(transform(), TargetPos::Wood, gm->woodUI, kFlyingIcons);
    if (name == "Stone")
      gm->HarvestItemAni(transform(), TargetPos::Stone, gm->stoneUI, kFlyingIcons);
  }
  if (gm) gm->ShowGain(rewardBtn ? rewardBtn->transform() : transform(), taskData.RewardCount);
  taskData.GetReward();
}

void Task::SaveTaskData() {
  TaskRecord::State(gameObject()->name(), Today()).Write(taskData);
}

}  // namespace flint
