// The check-in calendar: a grid of day rows, each with its claim, paid and missed looks.

#include "ads/FailWait.h"
#include "foundation/AdType.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/CheckInRecord.h"
#include "rewards/DailyReward.h"
#include "rewards/RewardsContent.h"
#include "rewards/UIDailyCheckInPanel.h"
#include "ui/MainSceneContext.h"
#include "ui/MakeRoomWhileShown.h"
#include "ui/PanelShell.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;

constexpr fv::Vector2 kCellSize{210, 166};
// Where a day's reward stands, from the cell's middle. A day with a button at its foot (today's
// claim, a missed day's advertisement) puts the icon and the amount side by side above it:
// the claim ribbon lay over the amount, so what today paid could not be read before claiming.
constexpr MakeRoomWhileShown::Spot kIconHome{{0, -6}, {76, 76}};
constexpr MakeRoomWhileShown::Spot kIconAway{{-48, 7}, {64, 64}};
constexpr MakeRoomWhileShown::Spot kPlateHome{{0, -61}, {130, 40}};
constexpr MakeRoomWhileShown::Spot kPlateAway{{46, 7}, {96, 40}};
// The buttons at the foot, under the reward.
constexpr fv::Vector2 kFootButtonPos{0, 28};
constexpr float kFootButtonHeight = 50;
// Days stand in rows of this many from the top, this far apart; the panels' mirroring turns the
// rows round for right-to-left languages.
constexpr int kColumns = 4;
constexpr float kColumnStep = 222.0f;
constexpr float kRowStep = 176.0f;

DailyReward* DayRow(fv::Transform* grid, UIDailyCheckInPanel* panel, int index,
                    const DailyRewardDef& def) {
  const int column = index % kColumns;
  const int line = index / kColumns;
  const fv::Vector2 pos{kColumnStep * (static_cast<float>(column) - (kColumns - 1) / 2.0f),
                        -kRowStep / 2.0f - kRowStep * static_cast<float>(line)};
  fv::RectTransform* cell =
      kit::Rect(grid, "Day" + std::to_string(index + 1), kit::kTop, pos, kCellSize);
  auto* row = cell->gameObject()->AddComponent<DailyReward>();
  row->panel = panel;
  row->rewardItem = def.rewardItem;
  row->count = def.count;
  fv::Image* bg =
      kit::Image(cell, "CommonBg", "ui/checkin_day.svg", kit::kCenter, {0, 0}, kCellSize);
  bg->SetRaycastTarget(false);
  row->commonBg = bg->gameObject();
  row->titleText = kit::Label(cell, "DayTitle", "", 30, kit::colors::kInk, TextAnchor::MiddleCenter,
                              kit::kTop, {0, -22}, {190, 40});
  row->icon = kit::Image(cell, "Icon", "", kit::kCenter, kIconHome.position, kIconHome.size);
  row->icon->SetPreserveAspect(true);
  row->icon->SetRaycastTarget(false);
  fv::Image* plate = kit::Image(cell, "CountPlate", "ui/counter_bg.svg", kit::kCenter,
                                kPlateHome.position, kPlateHome.size);
  plate->SetRaycastTarget(false);
  // The amount fills its plate whichever place the plate takes.
  row->countText = kit::Label(plate->transform(), "Count", "", 28, kit::colors::kCream,
                              TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {0, 0});
  row->countText->rectTransform()->SetAnchors({0, 0}, {1, 1});
  row->countText->rectTransform()->SetSizeDelta({-6, -2});

  fv::Ref<DailyReward> ref(row);
  // The current day: the whole cell is the claim button, framed in gold with a claim ribbon.
  fv::Button* claim = kit::Button(cell, "GetButton", "ui/checkin_today.svg", kit::kCenter, {0, 0},
                                  kCellSize, [ref] {
                                    if (ref) ref->CheckIn();
                                  });
  kit::CaptionButton(claim->transform(), "Claim", "ui/button_green.svg", "Claim", kit::kBottom,
                     kFootButtonPos, {170, kFootButtonHeight},
                     [ref] {
                       if (ref) ref->CheckIn();
                     })
      ->transform()
      ->Find("Caption")
      ->gameObject()
      ->GetComponent<fv::Text>()
      ->SetFontSize(28);
  row->getBtn = claim->gameObject();

  fv::Image* checked =
      kit::Image(cell, "CheckedBg", "ui/checkin_checked.svg", kit::kCenter, {0, 0}, kCellSize);
  checked->SetRaycastTarget(false);
  row->checkedBg = checked->gameObject();

  // A missed day: greyed, with a watch button that pays it after an advertisement.
  fv::Image* missed =
      kit::Image(cell, "ReplenishBg", "ui/checkin_missed.svg", kit::kCenter, {0, 0}, kCellSize);
  fv::Button* ad = kit::Button(missed->transform(), "AdButton", "ui/button_blue.svg", kit::kBottom,
                               kFootButtonPos, {150, kFootButtonHeight}, [ref] {
                                 if (ref) ref->ViewAd();
                               });
  kit::Image(ad->transform(), "Icon", "ui/icon_video.svg", kit::kCenter, {0, 1}, {42, 42})
      ->SetRaycastTarget(false);
  AddFailWait(ad);
  row->replenishBg = missed->gameObject();

  for (fv::GameObject* look : {row->getBtn, row->checkedBg, row->replenishBg})
    look->SetActive(false);
  auto* room = cell->gameObject()->AddComponent<MakeRoomWhileShown>();
  room->looks = {row->getBtn, row->replenishBg};
  room->parts = {{row->icon->rectTransform(), kIconHome, kIconAway},
                 {plate->rectTransform(), kPlateHome, kPlateAway}};
  return row;
}

void BuildCheckIn(MainSceneContext& ctx) {
  const auto& days = RewardsContent::Get().dailyRewards;
  const int lines = (static_cast<int>(days.size()) + kColumns - 1) / kColumns;
  const float gridHeight = kRowStep * static_cast<float>(lines);
  auto* p = kit::DimmedPanel<UIDailyCheckInPanel>(ctx, "DailyCheckInPanel", {980, gridHeight + 210},
                                                  "CheckInTitle");
  fv::Transform* grid =
      kit::Rect(p->win, "Days", kit::kTop, {0, -135 - gridHeight / 2}, {900, gridHeight});
  for (size_t i = 0; i < days.size(); ++i)
    p->dailyRewardList.push_back(DayRow(grid, p, static_cast<int>(i), days[i]));
  ctx.uiMrg->dailyCheckInPanel = p;
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "check-in"; }
  // The days and the tasks name their reward items, so they load after the item catalogue.
  void LoadContent(std::vector<std::string>& errors) override { RewardsContent::Load(errors); }
  std::vector<std::string> Opens() const override { return {UIMainPanel::kOpenCheckIn}; }
  void Open(const std::string&) override {
    if (UIDailyCheckInPanel* p = UIMrg::Find(&UIMrg::dailyCheckInPanel)) p->Active();
  }
  // A missed day bought with an advertisement.
  std::vector<std::string> AdPurposes() const override { return {AdTypeName(AdType::Replenish)}; }
  void OnAdRewarded(const std::string&) override {
    if (UIDailyCheckInPanel* p = UIMrg::Find(&UIMrg::dailyCheckInPanel)) p->AdReplenish();
  }
  std::vector<StoredKey> Keys() const override { return CheckInRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildCheckIn(ctx); }
};

}  // namespace

GameModule& CheckInModule() {
  static Module module;
  return module;
}

}  // namespace flint
