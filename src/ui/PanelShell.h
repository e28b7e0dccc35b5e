#pragma once
// Shared pieces of the panels: the dimmed shell and a progress bar.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "ui/MainSceneContext.h"
#include "ui/UiKit.h"

namespace flint::kit {

// How a panel's window looks: its picture, and whether the dim covers the whole screen (a panel
// that keeps part of the screen undimmed lays its own dim pieces).
struct ShellLook {
  std::string window = "ui/panel_bg.svg";
  bool dimWholeScreen = true;
};

// The dim laid over the game behind every panel.
inline constexpr fv::Color kPanelDim{0, 0, 0, 0.45f};

// The shell every panel of the game shares: a dimmed full-screen object (shown and hidden)
// holding a window "Window" with a title ribbon and a close button that calls the panel's
// UnActive(). The ribbon is decoration: a tap on it goes through to what lies under it, the
// window or the dim around it, as a tap anywhere else on them would.
template <class Panel>
Panel* DimmedPanel(MainSceneContext& ctx, const std::string& name, fv::Vector2 windowSize,
                   const std::string& title, const ShellLook& look = {}) {
  fv::RectTransform* root = Stretch(ctx.panels, name);
  if (look.dimWholeScreen) root->gameObject()->AddComponent<fv::Image>()->SetColor(kPanelDim);
  fv::Image* win = Image(root, "Window", look.window, kCenter, {0, 40}, windowSize);
  Image(win->transform(), "TitleRibbon", "ui/ribbon.svg", kTop, {0, -10}, {620, 130})
      ->SetRaycastTarget(false);
  // The title keeps inside the ribbon's front band (460 of its 620 units); wider, a long title ran
  // onto the folds. It shrinks a little further than other labels before it would wrap, since
  // two lines stand out of the ribbon.
  Localized(win->transform(), "Title", title, 54, colors::kCream, fv::TextAnchor::MiddleCenter,
            kTop, {0, -2}, {400, 90})
      ->SetMinFontSize(28);
  auto* panel = root->gameObject()->AddComponent<Panel>();
  panel->win = win->transform();
  root->gameObject()->SetActive(false);
  fv::Ref<Panel> ref(panel);
  Button(win->transform(), "CloseButton", "ui/button_close.svg", kTopRight, {-30, -30}, {110, 110},
         [ref] {
           if (ref) ref->UnActive();
         });
  return panel;
}

// A bar that fills from the reading side with a value of 0..1; the player cannot drag it. The
// fill is the whole bar's picture cut at the value, so it keeps inside the track's rounded ends.
inline fv::Slider* ProgressBar(fv::Transform* parent, const std::string& name, fv::Vector2 pos,
                               fv::Vector2 size) {
  fv::Image* track = Image(parent, name, "ui/progress_bg.svg", kCenter, pos, size);
  auto* slider = track->gameObject()->AddComponent<fv::Slider>();
  slider->SetInteractable(false);
  fv::RectTransform* area = Rect(track->transform(), "FillArea", kCenter, {0, 0}, {0, 0});
  area->SetAnchors({0, 0}, {1, 1});
  fv::Image* fill = Image(area, "Fill", "ui/progress_fill.svg", kCenter, {0, 0}, {0, 0});
  fill->rectTransform()->SetAnchors({0, 0}, {1, 1});
  fill->SetRaycastTarget(false);
  slider->SetFillImage(fill);
  slider->SetValue(0);
  return slider;
}

}  // namespace flint::kit
