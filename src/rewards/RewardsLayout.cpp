// The daily task panel and its reminder badge, and the reward list display.

#include "economy/ItemData.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/GetNewItem.h"
#include "rewards/RewardsContent.h"
#include "rewards/Task.h"
#include "rewards/TaskManager.h"
#include "rewards/TaskRecord.h"
#include "rewards/UIGetItemsPanel.h"
#include "rewards/UITaskPanel.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;
using kit::colors::kInk;

// The longest list the display shows: every seed kind at once.
constexpr int kBadgeCount = 9;

// Builds one row from its authored task. The object's name must be `def.object`, because `Task`
// forms its store keys from that name; renaming the row would cut it off from the progress saved
// today. Every row is made at the same place in the list.
Task* TaskRow(fv::Transform* list, const TaskDef& def) {
  fv::Image* bg = kit::Image(list, def.object, "ui/task_row.svg", kit::kTop, {0, -110}, {880, 190});
  auto* task = bg->gameObject()->AddComponent<Task>();
  // The row works on its own copy: `InitTask` may replace it with the stored record, and progress
  // changes it, while the authored task stays as loaded.
  task->taskData = def.data;
  fv::Transform* row = bg->transform();
  // The row picture has a square frame at its left end for the task's picture.
  fv::Image* picture = kit::Image(row, "Icon", def.icon, kit::kLeft, {84, 0}, {110, 110});
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  kit::Localized(row, "Caption", def.caption, 38, kInk, TextAnchor::MiddleLeft, kit::kCenter,
                 {-60, 40}, {400, 60});
  // `Task::SetProgressBar` sets this to progress divided by target, so 3 of 10 shows as 0.3.
  task->slider = kit::ProgressBar(row, "Progress", {-110, -35}, {300, 36});
  // Left empty here; `Task::JudgeRewardBtn` writes it as "3/10" and fills the reward count below
  // in the same pass.
  task->nowProgressText = kit::Label(row, "ProgressText", "", 34, kInk, TextAnchor::MiddleLeft,
                                     kit::kCenter, {100, -35}, {120, 50});
  fv::Image* slot =
      kit::Image(row, "Reward", "ui/reward_slot.svg", kit::kCenter, {220, 10}, {110, 110});
  slot->SetRaycastTarget(false);
  // A task without a reward item still gets its row, only with an empty picture path;
  // `Task::GetAni` likewise returns early for it and pays nothing.
  const std::string icon = def.data.RewardItem ? def.data.RewardItem->iconPath() : "";
  kit::Image(slot->transform(), "Icon", icon, kit::kCenter, {0, 4}, {76, 76})
      ->SetRaycastTarget(false);
  fv::Image* plate = kit::Image(slot->transform(), "CountPlate", "ui/counter_bg.svg", kit::kBottom,
                                {0, -8}, {120, 40});
  plate->SetRaycastTarget(false);
  task->rewardCoinText = kit::Label(plate->transform(), "Count", "", 28, kit::colors::kCream,
                                    TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {116, 38});
  // Both listeners test this reference before using the row, so neither can reach a row that has
  // been destroyed.
  fv::Ref<Task> ref(task);
  task->rewardBtn = kit::CaptionButton(row, "ClaimButton", "ui/button_green.svg", "Claim",
                                       kit::kCenter, {360, 0}, {150, 96}, [ref] {
                                         if (ref) ref->CompleteTask();
                                       });
  // `RefusedClaim` gives its reason only while the task is uncompleted. A row that was just
  // claimed also has a dead button as it slides away, but its status is then `Received`, so it
  // stays silent.
  task->rewardBtn->onRefused.AddListener([ref] {
    if (ref) ref->RefusedClaim();
  });
  // A smaller caption than the button's own, so a seven-letter word stays on one line.
  task->rewardBtn->transform()
      ->Find("Caption")
      ->gameObject()
      ->GetComponent<fv::Text>()
      ->SetFontSize(34);
  return task;
}

// Puts the manager on the shared managers object, so it does not depend on the panel being open,
// and gives the manager and the panel the same rows.
void BuildTasks(MainSceneContext& ctx) {
  auto* manager = ctx.managers->gameObject()->AddComponent<TaskManager>();
  auto* p =
      kit::DimmedPanel<UITaskPanel>(ctx, "TaskPanel", {980, UITaskPanel::kFullHeight}, "TaskTitle");
  fv::Transform* list = kit::Rect(p->win, "TaskList", kit::kTop, {0, -800}, {900, 1300});
  // Rows slide when one is claimed; they stay inside the list, off the window's frame.
  list->gameObject()->AddComponent<fv::RectMask>();
  // The array is indexed by task type, so rows are created in that order. `Task::InitTask`
  // remembers each row's sibling index as its home, to which `StartNewDay` returns it after
  // claimable rows have moved to the front.
  for (const TaskDef& def : RewardsContent::Get().tasks) {
    Task* task = TaskRow(list, def);
    manager->taskList.push_back(task);
    p->taskList.push_back(task);
  }
  // The empty list: a picture of the day's scroll signed off, the note, and when the tasks come
  // back, in a window shrunk to hold them.
  fv::RectTransform* empty = kit::Rect(p->win, "NoTask", kit::kCenter, {0, -30}, {820, 600});
  kit::Image(empty, "Picture", "ui/tasks_done.svg", kit::kTop, {0, -140}, {280, 280})
      ->SetRaycastTarget(false);
  kit::Localized(empty, "Note", "NoTask", 44, kInk, TextAnchor::MiddleCenter, kit::kCenter,
                 {0, -70}, {800, 110})
      ->SetRaycastTarget(false);
  p->backText = kit::Label(empty, "BackIn", "", 38, kit::colors::kBrown, TextAnchor::MiddleCenter,
                           kit::kCenter, {0, -170}, {800, 70});
  p->backText->SetRaycastTarget(false);
  p->noTask = empty->gameObject();
  // The note starts hidden, since a fresh day begins with tasks in the list.
  p->noTask->SetActive(false);
  ctx.uiMrg->taskPanel = p;

  // The reminder rides on the main screen's task button.
  if (fv::Transform* button = ctx.mainScreen->Find("BtnList/TaskButton")) {
    // As a child of the task button, the badge moves and hides along with it.
    fv::Image* badge =
        kit::Image(button, "TaskBadge", "ui/badge_red.svg", kit::kTopRight, {-20, -20}, {50, 50});
    badge->SetRaycastTarget(false);
    badge->gameObject()->SetActive(false);
    // Rows raise the reminder through `TaskManager::ShowTaskTip`, not by touching the badge
    // themselves, so the manager has to hold it.
    manager->taskTip = badge->gameObject();
  } else {
    // The panel and its rows are complete by this point, so a missing button costs only the
    // reminder.
    ctx.scene.ReportBuildFault("no BtnList/TaskButton on the main screen for the task reminder");
  }
}

// Builds a fixed set of nine hidden badges that are reused for each reward list. A list with more
// entries than `kBadgeCount` would have no badge for the rest, and since showing an entry is what
// credits it, the number must keep up with the longest list.
void BuildGetItems(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIGetItemsPanel>(ctx, "GetItemsPanel", {900, 1000}, "GetItemsTitle");
  // The window stays invisible until its scale is raised, even while the panel object is active.
  p->win->SetLocalScale({0, 0, 0});
  fv::Transform* grid = kit::Rect(p->win, "Badges", kit::kCenter, {0, 0}, {780, 760});
  for (int i = 0; i < kBadgeCount; ++i) {
    // Placed when shown: the panel centres whatever it shows.
    fv::RectTransform* cell =
        kit::Rect(grid, "Badge" + std::to_string(i), kit::kCenter, {0, 0}, {220, 220});
    auto* badge = cell->gameObject()->AddComponent<GetNewItem>();
    fv::Image* glow =
        kit::Image(cell, "Glow", "ui/reward_glow.svg", kit::kCenter, {0, 10}, {220, 220});
    glow->SetRaycastTarget(false);
    // The glow is a separate object from the slot and the icon, so turning it leaves them upright.
    badge->bg = glow->transform();
    kit::Image(cell, "Slot", "ui/reward_slot.svg", kit::kCenter, {0, 10}, {150, 150})
        ->SetRaycastTarget(false);
    // Picture, count and name all start empty; `GetNewItem::NewItem` supplies them for the entry
    // it shows.
    badge->icon = kit::Image(cell, "Icon", "", kit::kCenter, {0, 10}, {110, 110});
    badge->icon->SetPreserveAspect(true);
    badge->icon->SetRaycastTarget(false);
    fv::Image* plate =
        kit::Image(cell, "CountPlate", "ui/counter_bg.svg", kit::kBottom, {0, -10}, {160, 56});
    plate->SetRaycastTarget(false);
    badge->countText = kit::Label(plate->transform(), "Count", "", 40, kit::colors::kCream,
                                  TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {150, 52});
    fv::Text* name = kit::Localized(cell, "Name", "", 30, kInk, TextAnchor::MiddleCenter,
                                    kit::kBottom, {0, -62}, {250, 44});
    // `kit::Localized` returns the text, but the badge needs the translating component on the same
    // object, so that is fetched here.
    badge->nameText = name->gameObject()->GetComponent<fv::LocalizedText>();
    cell->gameObject()->SetActive(false);
    // The order of this list is the order of creation, matching the numbers in the object names:
    // "Badge0" is entry 0.
    p->getItemList.push_back(badge);
  }
  fv::Ref<UIGetItemsPanel> ref(p);
  kit::CaptionButton(p->win, "CollectButton", "ui/button_green.svg", "Collect", kit::kBottom,
                     {0, 110}, {340, 120}, [ref] {
                       // Collect calls for no payment of its own, because each entry was credited
                       // when its badge was shown.
                       if (ref) ref->UnActive();
                     });
  ctx.uiMrg->getItemsPanel = p;
}

void BuildRewards(MainSceneContext& ctx) {
  BuildTasks(ctx);
  BuildGetItems(ctx);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "tasks"; }
  // What waits to be claimed today, as each row reads its stored record.
  void BecameReady(const fv::DateTime&, const fv::DateTime&,
                   std::vector<ForecastLine>& out) const override {
    // Counts from the authored tasks and the store, not from the rows, so it works without the
    // task panel. With a target of 5, stored progress of 5 and no record for today, a task counts;
    // once its record says `Received`, it does not.
    int claimable = 0;
    for (const TaskDef& task : RewardsContent::Get().tasks)
      if (!task.object.empty() && Task::StoredClaimable(task.object, task.data)) ++claimable;
    // With nothing to claim no line is added, so the summary never reads "Tasks to claim: 0". The
    // 0 before the count is the waiting time: these are ready now.
    if (claimable > 0)
      out.push_back(
          {"Tasks", "", "ui/icon_task.svg",
           fv::TranslationService::Format("SummaryTasks", "Tasks to claim: {0}", claimable), false,
           0, claimable, true});
  }
  std::vector<std::string> Opens() const override { return {UIMainPanel::kOpenTasks}; }
  // The name is ignored because `Opens` offers only one; a second entry there would need a test
  // here.
  void Open(const std::string&) override {
    if (UITaskPanel* p = UIMrg::Find(&UIMrg::taskPanel)) p->Active();
  }
  std::vector<StoredKey> Keys() const override { return TaskRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildRewards(ctx); }
};

}  // namespace

// Created on the first call and kept from then on, so every caller gets the same module.
GameModule& TasksModule() {
  static Module module;
  return module;
}

}  // namespace flint
