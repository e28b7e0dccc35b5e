#include "ui/UISettingPanel.h"

#include "foundation/BackManager.h"
#include "foundation/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "ui/GameCamera.h"

namespace flint {
namespace {

// Only 1 reads as on: any other stored value is off, and the next change stores 0 or 1.
bool StoredOn(const char* key) {
  return fv::Store::GetInt(key, 1) == 1;
}

void Show(fv::GameObject* object, bool on) {
  if (object) object->SetActive(on);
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
}

void UISettingPanel::UnActive() {
  CloseScaling(true, nullptr, true, false);
}

void UISettingPanel::InitSetting() {
  isVoice = StoredOn("Music");
  isAudio = StoredOn("Sound");
  isShock = StoredOn("Shock");
  VoiceStatus();
  AudioStatus();
  ShockStatus();
  // What the drawing runs with now: the stored choice, or --battery-saver for this run.
  isSaver = fv::RenderSystem::batterySaver();
  Show(saverSwitch, isSaver);
  const std::string current = fv::Store::HasKey("LanguageType")
                                  ? fv::Store::GetString("LanguageType")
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
    if (fv::Store::GetInt("Music", 1) != 1 && audio) {
      // Back to full volume, and only the area on screen plays: resuming every area's source at
      // once would play five tunes over each other.
      audio->AudioVolume(1.0f);
      if (GameCamera* cam = GameCamera::Instance()) audio->PlayBGM(cam->currentIndex);
    }
    fv::Store::SetInt("Music", 1);
  } else {
    if (audio) audio->PauseAudio();
    fv::Store::SetInt("Music", 0);
  }
}

void UISettingPanel::AudioStatus() {
  Show(audioSwitch, isAudio);
  if (BackManager* audio = BackManager::Instance()) audio->isPlay = isAudio;
  fv::Store::SetInt("Sound", isAudio ? 1 : 0);
}

void UISettingPanel::ShockStatus() {
  Show(shockSwitch, isShock);
  fv::Store::SetInt("Shock", isShock ? 1 : 0);
}

void UISettingPanel::SaverStatus() {
  Show(saverSwitch, isSaver);
  fv::Store::SetInt(fv::RenderSystem::kBatterySaverKey, isSaver ? 1 : 0);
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

}  // namespace flint
