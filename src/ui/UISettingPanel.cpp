#include "ui/UISettingPanel.h"

#include "foundation/BackManager.h"
#include "foundation/Localization.h"
#include "foundation/SettingsRecord.h"
#include "platform/core/GameObject.h"
#include "platform/page/BrowserPage.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "ui/GameCamera.h"

namespace flint {
namespace {

// Only 1 reads as on: any other stored value is off, and the next change stores 0 or 1.
bool StoredOn(const fv::StoredInt& value) {
  return value.Get() == 1;
}

void Show(fv::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void SetStatus(fv::Text* status, const std::string& translationName) {
  if (!status) return;
  if (auto* localized = status->gameObject()->GetComponent<fv::LocalizedText>())
    localized->SetTranslationName(translationName);
}

}  // namespace

void UISettingPanel::Awake() {
  if (voiceBtn)
    voiceBtn->onClick.AddListener(
        [] { Tool::EventManager::TriggerEvent(Tool::ClickVoiceDownEvent{}); });
  if (audioBtn)
    audioBtn->onClick.AddListener(
        [] { Tool::EventManager::TriggerEvent(Tool::ClickAudioDownEvent{}); });
  if (shockBtn)
    shockBtn->onClick.AddListener(
        [] { Tool::EventManager::TriggerEvent(Tool::ClickShockDownEvent{}); });
  // The saver is this build's own switch, not one the other panels listen for, so it needs no bus.
  if (saverBtn) {
    fv::Ref<UISettingPanel> self(this);
    saverBtn->onClick.AddListener([self] {
      if (!self) return;
      self->isSaver = !self->isSaver;
      self->SaverStatus();
    });
  }
}

void UISettingPanel::Start() {
  InitSetting();
}

void UISettingPanel::OnEnable() {
  Tool::EventRegister::EventStartListening<Tool::ClickVoiceDownEvent>(this);
  Tool::EventRegister::EventStartListening<Tool::ClickAudioDownEvent>(this);
  Tool::EventRegister::EventStartListening<Tool::ClickShockDownEvent>(this);
}

void UISettingPanel::OnDisable() {
  Tool::EventRegister::EventStopListening<Tool::ClickVoiceDownEvent>(this);
  Tool::EventRegister::EventStopListening<Tool::ClickAudioDownEvent>(this);
  Tool::EventRegister::EventStopListening<Tool::ClickShockDownEvent>(this);
}

void UISettingPanel::Active() {
  // Grows from wherever the last close left it; OpenScaling stops a running close first, so a
  // quick reopen is not hidden by the close's end.
  OpenOptions options;
  options.targetScale = kOpenScale;
  options.unscaled = true;
  options.testIsOpen = false;
  options.resetScale = false;
  OpenScaling(nullptr, options);
  ShowStorageKept();
}

void UISettingPanel::UnActive() {
  CloseScaling(true, nullptr, true, false);
}

void UISettingPanel::InitSetting() {
  isVoice = StoredOn(SettingsRecord::Music());
  isAudio = StoredOn(SettingsRecord::Sound());
  isShock = StoredOn(SettingsRecord::Vibration());
  VoiceStatus();
  AudioStatus();
  ShockStatus();
  // What the drawing runs with now: the stored choice, or --battery-saver for this run.
  isSaver = fv::RenderSystem::batterySaver();
  Show(saverSwitch, isSaver);
  const std::string current = SettingsRecord::Language().Has()
                                  ? SettingsRecord::Language().Get()
                                  : ToString(Localization::currentLanguage);
  for (fv::GameObject* mark : checkedList) {
    if (!mark) continue;
    const bool match =
        mark->transform()->parent() && mark->transform()->parent()->gameObject()->name() == current;
    mark->SetActive(match);
    if (match) selectedLan = mark;
  }
}

void UISettingPanel::VoiceStatus() {
  Show(voiceSwitch, isVoice);
  BackManager* audio = BackManager::Instance();
  if (isVoice) {
    if (!StoredOn(SettingsRecord::Music()) && audio) {
      // Back to full volume, and only the area on screen plays: resuming every area's source at
      // once would play five tunes over each other.
      audio->AudioVolume(1.0f);
      if (GameCamera* cam = GameCamera::Instance()) audio->PlayBGM(cam->currentIndex);
    }
    SettingsRecord::Music().Set(1);
  } else {
    if (audio) audio->PauseAudio();
    SettingsRecord::Music().Set(0);
  }
}

void UISettingPanel::AudioStatus() {
  Show(audioSwitch, isAudio);
  if (BackManager* audio = BackManager::Instance()) audio->isPlay = isAudio;
  SettingsRecord::Sound().Set(isAudio ? 1 : 0);
}

void UISettingPanel::ShockStatus() {
  Show(shockSwitch, isShock);
  SettingsRecord::Vibration().Set(isShock ? 1 : 0);
}

void UISettingPanel::SaverStatus() {
  Show(saverSwitch, isSaver);
  SettingsRecord::BatterySaver().Set(isSaver ? 1 : 0);
  fv::RenderSystem::SetBatterySaver(isSaver);
}

void UISettingPanel::OnEvent(const Tool::ClickVoiceDownEvent&) {
  isVoice = !isVoice;
  VoiceStatus();
}

void UISettingPanel::OnEvent(const Tool::ClickAudioDownEvent&) {
  isAudio = !isAudio;
  AudioStatus();
}

void UISettingPanel::OnEvent(const Tool::ClickShockDownEvent&) {
  isShock = !isShock;
  ShockStatus();
}

void UISettingPanel::ChangeLanguage(int num) {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
  if (num < 0 || num >= static_cast<int>(checkedList.size()) || !checkedList[num]) return;
  fv::GameObject* mark = checkedList[num];
  if (mark == selectedLan) return;
  Show(selectedLan, false);
  mark->SetActive(true);
  selectedLan = mark;
  if (!mark->transform()->parent()) return;
  if (Localization* localization = Localization::Instance())
    localization->ChangeLanguage(mark->transform()->parent()->gameObject()->name());
}

void UISettingPanel::ShowStorageKept() {
  // A browser that has not answered, or cannot, may clear the village: the player is told so.
  SetStatus(saveStatus, fv::BrowserPage::StorageKept() == fv::BrowserPage::Kept::Kept
                            ? "StorageKept"
                            : "StorageMayBeCleared");
}

void UISettingPanel::ExportSave() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
  const fv::DateTime today = fv::Clock::Now();
  const std::string date = std::to_string(today.Year()) + (today.Month() < 10 ? "-0" : "-") +
                           std::to_string(today.Month()) + (today.Day() < 10 ? "-0" : "-") +
                           std::to_string(today.Day());
  std::string error;
  if (!fv::BrowserPage::Export(date, &error)) SetStatus(saveStatus, "ExportFailed");
}

void UISettingPanel::ImportSave() {
  if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Click", 1.0f);
  fv::Ref<UISettingPanel> self(this);
  fv::BrowserPage::ChooseImport([self](const fv::BrowserPage::ImportOutcome& outcome) {
    // A sound file has restarted the game, and this panel is gone with the old one.
    using Outcome = fv::BrowserPage::ImportOutcome;
    if (!self || outcome.result == Outcome::Result::Imported) return;
    if (outcome.result == Outcome::Result::Failed) {
      SetStatus(self->saveStatus, "ImportFailed");
      return;
    }
    SetStatus(self->saveStatus, outcome.refusal == Outcome::Refusal::Damaged   ? "ImportDamaged"
                                : outcome.refusal == Outcome::Refusal::Version ? "ImportNewer"
                                                                               : "ImportForeign");
  });
}

}  // namespace flint
