#pragma once
// The settings: music, sound-effect, vibration and battery-saver switches and the interface
// language; in the browser page also the saved game carried out and in.

#include <vector>

#include "foundation/EventManager.h"
#include "platform/tween/TweenHandle.h"
#include "ui/UIPanel.h"

namespace fv {
class Button;
class GameObject;
class Text;
}  // namespace fv

namespace flint {

// The switches travel over the event bus and are heard only while the panel is shown. Every
// change is stored at once; the audio service applies the stored switches at each start.
class UISettingPanel : public UIPanel,
                       public Tool::IEventListener<Tool::ClickVoiceDownEvent>,
                       public Tool::IEventListener<Tool::ClickAudioDownEvent>,
                       public Tool::IEventListener<Tool::ClickShockDownEvent> {
 public:
  const char* TypeName() const override { return "UISettingPanel"; }
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static constexpr float kOpenScale = 0.9f;

  void Active();
  void UnActive();
  // Reads the stored switches and language and shows them.
  void InitSetting();
  void VoiceStatus();
  void AudioStatus();
  void ShockStatus();
  // Shows and stores the battery saver and hands it to the drawing at once.
  void SaverStatus();
  void OnEvent(const Tool::ClickVoiceDownEvent& e) override;
  void OnEvent(const Tool::ClickAudioDownEvent& e) override;
  void OnEvent(const Tool::ClickShockDownEvent& e) override;
  // Bound to the language rows: row `num` of checkedList.
  void ChangeLanguage(int num);
  // The page's saved game offered as a download.
  void ExportSave();
  // The page's file choice; a sound file restarts the game on it, a refused one is named here.
  void ImportSave();
  // The status line says whether the browser keeps the village.
  void ShowStorageKept();

  fv::Button* voiceBtn = nullptr;
  fv::Button* audioBtn = nullptr;
  fv::Button* shockBtn = nullptr;
  fv::Button* saverBtn = nullptr;
  fv::GameObject* voiceSwitch = nullptr;
  fv::GameObject* audioSwitch = nullptr;
  fv::GameObject* shockSwitch = nullptr;
  fv::GameObject* saverSwitch = nullptr;
  bool isVoice = true;
  bool isAudio = true;
  bool isShock = true;
  bool isSaver = false;
  fv::GameObject* selectedLan = nullptr;
  // One mark per row; each mark's parent is named after its language.
  std::vector<fv::GameObject*> checkedList;
  // The page's status line under its export and import buttons; null elsewhere.
  fv::Text* saveStatus = nullptr;
};

}  // namespace flint
