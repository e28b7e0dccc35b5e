// The settings panel: the switch rows and the six languages, each row named after its language
// so the panel finds the language by its mark's parent; in the browser page also the saved game's
// export and import, and whether the browser keeps the village.

#include <array>

#include "foundation/GameModule.h"
#include "foundation/Localization.h"
#include "foundation/SettingsRecord.h"
#include "platform/core/GameObject.h"
#include "platform/page/BrowserPage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/MainSceneContext.h"
#include "ui/PanelShell.h"
#include "ui/UIMrg.h"
#include "ui/UISettingPanel.h"
#include "ui/UiKit.h"

namespace flint {
namespace {

using fv::TextAnchor;

constexpr fv::Vector2 kWindowSize{920, 1320};
constexpr fv::Vector2 kSwitchSize{190, 96};
constexpr fv::Vector2 kLanguageRowSize{390, 116};
constexpr float kSwitchRowTop = 400.0f;
constexpr float kSwitchRowStep = 140.0f;
constexpr float kLanguageTop = -240.0f;
constexpr float kLanguageRowStep = 136.0f;
constexpr float kLanguageColumnX = 205.0f;
// The heading above the language rows: high enough that a check mark on a first row's inner
// corner stays below its letters, low enough to keep clear of the last switch.
constexpr float kLanguageTitleRise = 110.0f;
// The page's saved-game section below the languages: its title, two buttons and a status line
// of up to two wrapped lines.
constexpr float kSaveSectionHeight = 420.0f;
constexpr float kSaveTitleY = -640.0f;
constexpr float kSaveButtonsY = -745.0f;
constexpr fv::Vector2 kSaveButtonSize{360, 110};
constexpr float kSaveStatusY = -880.0f;
constexpr fv::Vector2 kSaveStatusSize{800, 130};

// A row with an icon, a caption and a switch; gives the switch and sets its on look.
fv::Button* SwitchRow(fv::Transform* win, const std::string& name, const std::string& icon,
                      const std::string& caption, float y, fv::GameObject** onLook) {
  fv::RectTransform* row = kit::Rect(win, name, kit::kCenter, {0, y}, {780, 120});
  kit::Image(row, "Icon", icon, kit::kLeft, {60, 0}, {96, 96})->SetRaycastTarget(false);
  // The caption reaches from the icon to just short of the switch, so the longest translation
  // reads at the size of the others.
  kit::Localized(row, "Caption", caption, 48, kit::colors::kInk, TextAnchor::MiddleLeft, kit::kLeft,
                 {347, 0}, {470, 90});
  fv::Button* button =
      kit::Button(row, "Switch", "ui/switch_off.svg", kit::kRight, {-100, 0}, kSwitchSize, nullptr);
  fv::Image* on =
      kit::Image(button->transform(), "On", "ui/switch_on.svg", kit::kCenter, {0, 0}, kSwitchSize);
  on->SetRaycastTarget(false);
  *onLook = on->gameObject();
  return button;
}

// Export and import buttons and the status line, `lift` above their places in a window grown
// by the section.
void SaveSection(UISettingPanel* panel, fv::Transform* win, float lift) {
  kit::Localized(win, "SaveTitle", "SaveGameTitle", 50, kit::colors::kInk, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, kSaveTitleY + lift}, {700, 80});
  fv::Ref<UISettingPanel> ref(panel);
  const float x = kSaveButtonSize.x / 2 + 15;
  kit::CaptionButton(win, "ExportButton", "ui/button_green.svg", "SaveExport", kit::kCenter,
                     {-x, kSaveButtonsY + lift}, kSaveButtonSize, [ref] {
                       if (ref) ref->ExportSave();
                     });
  kit::CaptionButton(win, "ImportButton", "ui/button_orange.svg", "SaveImport", kit::kCenter,
                     {x, kSaveButtonsY + lift}, kSaveButtonSize, [ref] {
                       if (ref) ref->ImportSave();
                     });
  panel->saveStatus = kit::Localized(win, "SaveStatus", "StorageMayBeCleared", 36,
                                     kit::colors::kInk, TextAnchor::MiddleCenter, kit::kCenter,
                                     {0, kSaveStatusY + lift}, kSaveStatusSize);
}

void BuildSettings(MainSceneContext& ctx) {
  // Only the browser page carries its saved game in and out by hand; the desktop has the
  // `save` command.
  const float extra = fv::BrowserPage::Available() ? kSaveSectionHeight : 0.0f;
  // The rows keep their distance from the window's top as the window grows downwards.
  const float lift = extra / 2;
  auto* panel = kit::DimmedPanel<UISettingPanel>(
      ctx, "SettingPanel", {kWindowSize.x, kWindowSize.y + extra}, "Settings");
  ctx.uiMrg->settingPanel = panel;
  fv::Transform* win = panel->win;
  const float top = kSwitchRowTop + lift;
  panel->voiceBtn =
      SwitchRow(win, "MusicRow", "ui/icon_music.svg", "SettingMusic", top, &panel->voiceSwitch);
  panel->audioBtn = SwitchRow(win, "SoundRow", "ui/icon_sound.svg", "SettingSound",
                              top - kSwitchRowStep, &panel->audioSwitch);
  panel->shockBtn = SwitchRow(win, "VibrationRow", "ui/icon_vibration.svg", "SettingVibration",
                              top - 2 * kSwitchRowStep, &panel->shockSwitch);
  panel->saverBtn = SwitchRow(win, "BatterySaverRow", "ui/icon_battery.svg", "SettingBatterySaver",
                              top - 3 * kSwitchRowStep, &panel->saverSwitch);
  kit::Localized(win, "LanguageTitle", "Language", 50, kit::colors::kInk, TextAnchor::MiddleCenter,
                 kit::kCenter, {0, kLanguageTop + lift + kLanguageTitleRise}, {700, 80});
  constexpr int kLanguages = 6;
  for (int i = 0; i < kLanguages; ++i) {
    const std::string language = ToString(static_cast<LanguageType>(i));
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * kLanguageColumnX;
    const float y = kLanguageTop + lift - static_cast<float>(i / 2) * kLanguageRowStep;
    fv::Ref<UISettingPanel> ref(panel);
    fv::Button* row = kit::Button(win, language, "ui/language_row.svg", kit::kCenter, {x, y},
                                  kLanguageRowSize, [ref, i] {
                                    if (ref) ref->ChangeLanguage(i);
                                  });
    // The name has the row's width; the check mark sits on the row's corner, clear of it, so
    // "Bahasa Indonesia" keeps its size instead of shrinking against the mark, and low enough
    // on it that the first row's inner corner stays off the centred heading.
    kit::Localized(row->transform(), "Name", "Lang" + language, 38, kit::colors::kInk,
                   TextAnchor::MiddleCenter, kit::kCenter, {-10, 0}, {330, 90});
    fv::Image* mark =
        kit::Image(row->transform(), "Check", "ui/check.svg", kit::kTopRight, {-4, -16}, {56, 56});
    mark->SetRaycastTarget(false);
    mark->gameObject()->SetActive(false);
    panel->checkedList.push_back(mark->gameObject());
  }
  if (extra > 0) SaveSection(panel, win, lift);
}

class Module final : public GameModule {
 public:
  const char* Name() const override { return "settings"; }
  std::vector<StoredKey> Keys() const override { return SettingsRecord::Keys(); }
  void Build(MainSceneContext& ctx) override { BuildSettings(ctx); }
};

}  // namespace

GameModule& SettingsModule() {
  static Module module;
  return module;
}

}  // namespace flint
