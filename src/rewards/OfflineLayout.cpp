// The earnings of time away, the falling lucky chest and the chest's offer.

#include "ads/FailWait.h"
#include "economy/GameManager.h"
#include "foundation/AdType.h"
#include "foundation/Forecast.h"
#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/text/TranslationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/OfflineRecord.h"
#include "rewards/UIBoxPanel.h"
#include "rewards/UIOfflinePanel.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;

// The offline panel's watch button, its caption the triple's.
fv::Button* TripleButton(fv::Transform* parent, fv::Vector2 pos, fv::Vector2 size,
                         std::function<void()> onClick) {
  // The object name, the caption key and the bottom anchor are fixed here, so the away panel and
  // the chest panel differ only in what `onClick` does.
  return WatchButton(parent, "AdButton", "WatchTriple", kit::kBottom, pos, size,
                     std::move(onClick));
}

// Builds one resource slot, its picture and its count plate, and returns only the label, because
// the number is all that changes later. The label starts empty. `x` is measured from the row's
// centre: at -250, 0 and 250 the 170-wide slots stand 80 apart and their 190-wide plates 60 apart,
// so a wider plate soon touches its neighbour.
fv::Text* Amount(fv::Transform* row, const std::string& name, const std::string& icon, float x) {
  fv::Image* slot = kit::Image(row, name, "ui/reward_slot.svg", kit::kCenter, {x, 20}, {170, 170});
  slot->SetRaycastTarget(false);
  kit::Image(slot->transform(), "Icon", icon, kit::kCenter, {0, 6}, {116, 116})
      ->SetRaycastTarget(false);
  fv::Image* plate = kit::Image(slot->transform(), "CountPlate", "ui/counter_bg.svg", kit::kBottom,
                                {0, -30}, {190, 60});
  plate->SetRaycastTarget(false);
  return kit::Label(plate->transform(), "Count", "", 40, kit::colors::kCream,
                    TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {184, 56});
}

// What became ready while the player was away, under the earnings: the time away, then a row
// of icon and sentence per kind of thing.
void BuildSummary(UIOfflinePanel* p) {
  // The box is sized for the heading and five rows: the last row sits at -125 - 62 * 4 = -373 in a
  // height of 420. A sixth would land at -435, outside it.
  fv::RectTransform* box = kit::Rect(p->win, "Summary", kit::kCenter, {0, -270}, {800, 420});
  p->awayText = kit::Label(box, "Away", "", 40, kit::colors::kBrown, TextAnchor::MiddleCenter,
                           kit::kTop, {0, -55}, {780, 60});
  // One row for each kind of thing that can come due: plots, animals, blessing, altar, tasks.
  constexpr int kRows = 5;
  // Rows are 60 high, so a step of 62 leaves a gap of 2; a taller row needs a larger step.
  constexpr float kRowStep = 62;
  for (int i = 0; i < kRows; ++i) {
    fv::RectTransform* r =
        kit::Rect(box, "Line" + std::to_string(i), kit::kTop, {0, -125 - kRowStep * i}, {720, 60});
    // Gathers the row object with its picture and text, so the panel can fill and show a line
    // without searching for children by name.
    UIOfflinePanel::SummaryRow row;
    row.row = r->gameObject();
    row.icon = kit::Image(r, "Icon", "", kit::kLeft, {32, 0}, {60, 60});
    row.icon->SetPreserveAspect(true);
    row.icon->SetRaycastTarget(false);
    row.text = kit::Label(r, "Text", "", 36, kit::colors::kInk, TextAnchor::MiddleLeft, kit::kLeft,
                          {395, 0}, {630, 60});
    // A row stays hidden until there is a line for it. Rows are stored from top to bottom, so
    // filling them from index 0 leaves no hole above.
    row.row->SetActive(false);
    p->summaryRows.push_back(row);
  }
}

// Makes the panel with empty texts and hands it the controls it will fill. Storing it in
// `uiMrg->offlinePanel` is what lets the module's `Open` and `OnAdRewarded` find it; without that,
// the time away would be neither shown nor paid through it.
void BuildOfflinePanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIOfflinePanel>(ctx, "OfflinePanel", {920, 1560}, "OfflineTitle");
  // The thanks control is the way out: a close button would throw the earnings away.
  if (fv::Transform* close = p->win->Find("CloseButton")) close->gameObject()->SetActive(false);
  // At zero scale the window cannot be seen even while its object is active, so whatever shows it
  // must also scale it up.
  p->win->SetLocalScale({0, 0, 0});
  kit::Image(p->win, "Night", "ui/offline_moon.svg", kit::kTop, {0, -290}, {600, 320})
      ->SetRaycastTarget(false);
  kit::Localized(p->win, "Caption", "OfflineText", 42, kit::colors::kInk, TextAnchor::MiddleCenter,
                 kit::kTop, {0, -505}, {800, 100});
  fv::RectTransform* row = kit::Rect(p->win, "Rewards", kit::kCenter, {0, 70}, {800, 260});
  p->rewardMeatText = Amount(row, "Meat", "icons/meat.svg", -250);
  p->rewardWoodText = Amount(row, "Wood", "icons/wood.svg", 0);
  p->rewardStoneText = Amount(row, "Stone", "icons/stone.svg", 250);
  BuildSummary(p);
  // The buttons hold a reference that is tested on each tap, not a bare pointer, so a tap that
  // comes after the panel is gone does nothing.
  fv::Ref<UIOfflinePanel> ref(p);
  TripleButton(p->win, {0, 250}, {440, 120}, [ref] {
    if (ref) ref->ViewAd();
  });
  fv::Button* thanks = kit::CaptionButton(p->win, "ThanksButton", "ui/button_green.svg", "Collect",
                                          kit::kBottom, {0, 100}, {320, 110}, [ref] {
                                            // The plain way out passes 1, where the
                                            // advertisement's way, through `OnAdRewarded`, passes
                                            // `kAdTimes`.
                                            if (ref) ref->GetReward(1);
                                          });
  // The button is hidden by scale rather than switched off, and the panel is given its transform,
  // so the button appears only once that scale is raised.
  thanks->transform()->SetLocalScale({0, 0, 0});
  p->thanksBtn = thanks->transform();
  ctx.uiMrg->offlinePanel = p;
}

// Follows the same pattern as the offline panel, but leaves the shell's close button alone.
void BuildBoxPanel(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIBoxPanel>(ctx, "BoxPanel", {860, 1100}, "BoxTitle");
  p->win->SetLocalScale({0, 0, 0});
  kit::Image(p->win, "Glow", "ui/reward_glow.svg", kit::kTop, {0, -330}, {460, 460})
      ->SetRaycastTarget(false);
  kit::Image(p->win, "Chest", "ui/chest_open.svg", kit::kTop, {0, -350}, {420, 350})
      ->SetRaycastTarget(false);
  fv::Image* slot =
      kit::Image(p->win, "Offer", "ui/reward_slot.svg", kit::kCenter, {-90, -90}, {150, 150});
  slot->SetRaycastTarget(false);
  // The picture has no path yet because the offer changes from chest to chest; the kept aspect
  // lets pictures of differing shapes fit the same square.
  p->icon = kit::Image(slot->transform(), "Icon", "", kit::kCenter, {0, 4}, {104, 104});
  p->icon->SetPreserveAspect(true);
  p->icon->SetRaycastTarget(false);
  p->countText = kit::Label(p->win, "Count", "", 60, kit::colors::kBrown, TextAnchor::MiddleLeft,
                            kit::kCenter, {110, -90}, {240, 90});
  fv::Ref<UIBoxPanel> ref(p);
  TripleButton(p->win, {0, 250}, {440, 120}, [ref] {
    if (ref) ref->ViewAd();
  });
  p->getBtn = kit::CaptionButton(p->win, "GetButton", "ui/button_green.svg", "Collect",
                                 kit::kBottom, {0, 100}, {320, 110}, [ref] {
                                   // `false` marks the plain collect; the module passes `true`
                                   // when the chest's advertisement has been rewarded.
                                   if (ref) ref->GetReward(false);
                                 });
  ctx.uiMrg->boxPanel = p;
}

// Needs the main panel to be registered in `uiMrg` already, since the chest is opened through it.
// If it is missing, the fault is reported and no chest is made, while the two panels built before
// it remain.
void BuildLuckyChest(MainSceneContext& ctx) {
  UIMainPanel* main = ctx.uiMrg->mainPanel;
  if (!main) {
    ctx.scene.ReportBuildFault("no main screen to drop the lucky chest across");
    return;
  }
  // Its own layer, so hiding the controls hides it with them.
  fv::RectTransform* layer = kit::Stretch(ctx.mainScreen, "LuckyChestLayer");
  fv::Ref<UIMainPanel> ref(main);
  fv::Button* chest =
      kit::Button(layer, "LuckyChest", "ui/chest.svg", kit::kCenter, {0, 0}, {220, 200}, [ref] {
        if (ref) ref->OpenLuckyChest();
      });
  // The chest waits hidden at the centre; the main panel receives its transform and so controls
  // when and where it appears.
  chest->gameObject()->SetActive(false);
  main->luckyChest = chest->transform();
}

void BuildOffline(MainSceneContext& ctx) {
  BuildOfflinePanel(ctx);
  BuildBoxPanel(ctx);
  BuildLuckyChest(ctx);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "offline"; }
  // The chest falls every third tick of the 60-second cycle of this run; a game that is not
  // running starts the cycle afresh.
  void Upcoming(const fv::DateTime&, std::vector<ForecastLine>& out) const override {
    // These starting values stand for a whole fresh cycle and are kept when the game manager or
    // main panel is missing, or when no remaining time is given.
    int ticks = UIMainPanel::kTicksPerChest;
    double toTick = GameManager::kCycleSeconds;
    GameManager* gm = GameManager::Existing();
    UIMainPanel* main = UIMrg::Find(&UIMrg::mainPanel);
    if (std::optional<double> left = gm && main ? gm->SecondsToNextCycle() : std::nullopt) {
      // At least one tick is always left. Without the lower limit, a count that had reached
      // `kTicksPerChest` would give zero ticks and take a whole cycle off the forecast.
      ticks = std::max(UIMainPanel::kTicksPerChest - main->boxCount, 1);
      toTick = *left;
    }
    // Only the next tick is partly over; those after it take a full cycle each. With three ticks
    // per chest, a `boxCount` of 1 and 20 seconds left, two ticks remain: 20 + 1 * 60 = 80
    // seconds.
    out.push_back({"LuckyChest", "", "ui/chest.svg", fv::TranslationService::Get("ForecastChest"),
                   false, toTick + (ticks - 1) * double{GameManager::kCycleSeconds}, 1, true});
  }
  std::vector<std::string> Opens() const override {
    return {UIMainPanel::kOpenOffline, UIMainPanel::kOpenLuckyChest};
  }
  // Any name other than the lucky chest's opens the offline panel. A chest request without a box
  // panel ends there and does not fall through to the away branches.
  void Open(const std::string& what) override {
    if (what == UIMainPanel::kOpenLuckyChest) {
      if (UIBoxPanel* box = UIMrg::Find(&UIMrg::boxPanel)) box->Active();
    } else if (UIOfflinePanel* away = UIMrg::Find(&UIMrg::offlinePanel)) {
      away->Init();
    } else if (GameManager* gm = GameManager::Existing()) {
      // Without the panel there is nothing to pay, but the workers still recover.
      gm->BeginAction();
    }
  }
  std::vector<std::string> AdPurposes() const override {
    return {AdTypeName(AdType::OffLine), AdTypeName(AdType::BoxReward)};
  }
  // Only `BoxReward` is tested by name and everything else is paid as time away, so a further
  // entry in `AdPurposes` needs its own branch here.
  void OnAdRewarded(const std::string& purpose) override {
    if (purpose == AdTypeName(AdType::BoxReward)) {
      if (UIBoxPanel* box = UIMrg::Find(&UIMrg::boxPanel)) box->GetReward(true);
    } else if (UIOfflinePanel* away = UIMrg::Find(&UIMrg::offlinePanel)) {
      away->GetReward(UIOfflinePanel::kAdTimes);
    }
  }
  std::vector<StoredKey> Keys() const override { return OfflineRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildOffline(ctx); }
};

}  // namespace

// The module is created on the first call, and every later call returns the same object, so
// callers may keep the reference.
GameModule& OfflineModule() {
  static Module module;
  return module;
}

}  // namespace flint
