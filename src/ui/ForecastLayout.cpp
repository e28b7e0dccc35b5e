// "Next up": the forecast panel and the main-screen button that opens it.

#include "foundation/GameModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIForecastPanel.h"
#include "ui/UIMainPanel.h"
#include "ui/UIMrg.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;

// Enough for every plot, a full pen and the rest; a list longer than this drops its latest.
constexpr int kRows = 15;
// Shared by the list, its rows and its headings so their edges line up; the offsets in ForecastRow
// add up to this width.
constexpr float kListWidth = 760;

// Lays one row out across 760 units. Taken as centres, the offsets put the icon at 6 to 58 from
// the left edge, the caption at 70 to 500 and the time at 500 to 760, so widening one text means
// narrowing the other.
UIForecastPanel::Row ForecastRow(fv::RectTransform* list, int i) {
  UIForecastPanel::Row row;
  row.rect = kit::Rect(list, "Line" + std::to_string(i), kit::kTop, {0, 0},
                       {kListWidth, UIForecastPanel::kRowHeight});
  row.icon = kit::Image(row.rect, "Icon", "", kit::kLeft, {32, 0}, {52, 52});
  row.icon->SetPreserveAspect(true);
  row.icon->SetRaycastTarget(false);
  row.caption = kit::Label(row.rect, "Caption", "", 34, kit::colors::kInk, TextAnchor::MiddleLeft,
                           kit::kLeft, {285, 0}, {430, 54});
  row.when = kit::Label(row.rect, "When", "", 34, kit::colors::kBrown, TextAnchor::MiddleRight,
                        kit::kRight, {-130, 0}, {260, 54});
  // Starts hidden, as its icon and texts are still empty.
  row.rect->gameObject()->SetActive(false);
  return row;
}

void BuildForecast(MainSceneContext& ctx) {
  auto* p = kit::DimmedPanel<UIForecastPanel>(ctx, "ForecastPanel",
                                              {920, UIForecastPanel::kMostHeight}, "ForecastTitle");
  // The offset is to the list's middle: 150 below the window's top plus half of the 1100 height,
  // so a new height changes both numbers.
  fv::RectTransform* list =
      kit::Rect(p->win, "List", kit::kTop, {0, -150 - 550}, {kListWidth, 1100});
  // Index 0 is the closed group and 1 the playing one, here and in the panel's `headings` and
  // `nothing`, so the orders must agree.
  const char* headings[2] = {"ForecastWhileClosed", "ForecastWhilePlaying"};
  const char* groups[2] = {"Closed", "Playing"};
  for (int g = 0; g < 2; ++g) {
    p->headings[g] = kit::Localized(list, std::string(groups[g]) + "Heading", headings[g], 38,
                                    kit::colors::kBrown, TextAnchor::MiddleLeft, kit::kTop, {0, 0},
                                    {kListWidth, UIForecastPanel::kHeadingHeight})
                         ->rectTransform();
    p->nothing[g] = kit::Localized(list, std::string(groups[g]) + "Nothing", "ForecastNothing", 32,
                                   kit::colors::kInk, TextAnchor::MiddleCenter, kit::kTop, {0, 0},
                                   {kListWidth, UIForecastPanel::kRowHeight})
                        ->rectTransform();
  }
  for (int i = 0; i < kRows; ++i) p->rows.push_back(ForecastRow(list, i));

  UIMainPanel* main = ctx.uiMrg->mainPanel;
  // Without the button column the panel stays built but gets no button, and the fault is reported.
  if (!main || !main->btnList) {
    ctx.scene.ReportBuildFault("no panel buttons on the main screen for the forecast's button");
    return;
  }
  // Above the column of panel buttons, in the sky that no area puts anything in, and hidden
  // with them around the mini-games.
  fv::Ref<UIForecastPanel> ref(p);
  // The handler holds a Ref and tests it, so a press after the panel is gone does nothing.
  fv::Button* b = kit::Button(main->btnList->transform(), "ForecastButton", "ui/round_button.svg",
                              kit::kCenter, {0, 425}, {140, 140}, [ref] {
                                if (ref) ref->Active();
                              });
  // Takes no raycasts, so a press on the picture lands on the button.
  kit::Image(b->transform(), "Icon", "ui/icon_forecast.svg", kit::kCenter, {0, 0}, {92, 92})
      ->SetRaycastTarget(false);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "forecast"; }
  void Build(MainSceneContext& ctx) override { BuildForecast(ctx); }
};

}  // namespace

// Made on the first call and the same object on later ones; callers must not delete it.
GameModule& ForecastModule() {
  static Module module;
  return module;
}

}  // namespace flint
