// The settings panel: three switch rows and the six languages, each row named after its
// language so the panel finds the language by its mark's parent.

#include <array>

#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/PanelShell.h"
#include "scenes/UiKit.h"
#include "ui/UIMrg.h"
#include "ui/UISettingPanel.h"

namespace flint {
namespace {

using fv::TextAnchor;

constexpr fv::Vector2 kWindowSize{920, 1320};
constexpr fv::Vector2 kSwitchSize{190, 96};
constexpr fv::Vector2 kLanguageRowSize{390, 116};
// Four rows use this start and step: 400, 260, 120 and -20. The language title follows at -240 +
// 90 = -150, so a fifth row at -160 would run into it.
constexpr float kSwitchRowTop = 400.0f;
constexpr float kSwitchRowStep = 140.0f;
constexpr float kLanguageTop = -240.0f;
constexpr float kLanguageRowStep = 136.0f;
// Language rows are 390 wide, so columns at -205 and 205 leave 20 units between them.
constexpr float kLanguageColumnX = 205.0f;

// A row with an icon, a caption and a switch; gives the switch and sets its on look.
fv::Button* SwitchRow(fv::Transform* win, const std::string& name, const std::string& icon,
                      const std::string& caption, float y, fv::GameObject** onLook) {
  fv::RectTransform* row = kit::Rect(win, name, kit::kCenter, {0, y}, {780, 120});
  kit::Image(row, "Icon", icon, kit::kLeft, {60, 0}, {96, 96})->SetRaycastTarget(false);
  kit::Localized(row, "Caption", caption, 48, kit::colors::kInk, TextAnchor::MiddleLeft, kit::kLeft,
                 {290, 0}, {340, 90});
  // No click action is given: the caller stores the button in the panel. The off picture is the
  // button itself, and the on picture covers it at the same size, so showing or hiding onLook is
  // enough to change the look.
  fv::Button* button =
      kit::Button(row, "Switch", "ui/switch_off.svg", kit::kRight, {-100, 0}, kSwitchSize, nullptr);
  fv::Image* on =
      kit::Image(button->transform(), "On", "ui/switch_on.svg", kit::kCenter, {0, 0}, kSwitchSize);
  on->SetRaycastTarget(false);
  *onLook = on->gameObject();
  return button;
}

}  // namespace

void BuildSettings(MainSceneContext& ctx) {
  auto* panel = kit::DimmedPanel<UISettingPanel>(ctx, "SettingPanel", kWindowSize, "Settings");
  ctx.uiMrg->settingPanel = panel;
  fv::Transform* win = panel->win;
  panel->voiceBtn = SwitchRow(win, "MusicRow", "ui/icon_music.svg", "SettingMusic", kSwitchRowTop,
                              &panel->voiceSwitch);
  panel->audioBtn = SwitchRow(win, "SoundRow", "ui/icon_sound.svg", "SettingSound",
                              kSwitchRowTop - kSwitchRowStep, &panel->audioSwitch);
  panel->shockBtn = SwitchRow(win, "VibrationRow", "ui/icon_vibration.svg", "SettingVibration",
                              kSwitchRowTop - 2 * kSwitchRowStep, &panel->shockSwitch);
  panel->saverBtn = SwitchRow(win, "BatterySaverRow", "ui/icon_battery.svg", "SettingBatterySaver",
                              kSwitchRowTop - 3 * kSwitchRowStep, &panel->saverSwitch);
  kit::Localized(win, "LanguageTitle", "Language", 50, kit::colors::kInk, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, kLanguageTop + 90}, {700, 80});
  constexpr int kLanguages = 6;
  for (int i = 0; i < kLanguages; ++i) {
    const std::string language = ToString(static_cast<LanguageType>(i));
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * kLanguageColumnX;
    const float y = kLanguageTop - static_cast<float>(i / 2) * kLanguageRowStep;
    fv::Ref<UISettingPanel> ref(panel);
    fv::Button* row = kit::Button(win, language, "ui/language_row.svg", kit::kCenter, {x, y},
                                  kLanguageRowSize, [ref, i] {
                                    if (ref) ref->ChangeLanguage(i);
                                  });
    // The name has the row's width; the check mark sits on the row's corner, clear of it, so
    // "Bahasa Indonesia" keeps its size instead of shrinking against the mark.
    kit::Localized(row->transform(), "Name", "Lang" + language, 38, kit::colors::kInk,
                   TextAnchor::MiddleCenter, kit::kCenter, {-10, 0}, {330, 90});
    fv::Image* mark =
        kit::Image(row->transform(), "Check", "ui/check.svg", kit::kTopRight, {-4, -6}, {56, 56});
    mark->SetRaycastTarget(false);
    mark->gameObject()->SetActive(false);
    panel->checkedList.push_back(mark->gameObject());
  }
}

}  // namespace flint
