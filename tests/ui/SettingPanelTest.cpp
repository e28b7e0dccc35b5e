/*
 * Opens a settings panel over a small scene with audio, localization and a camera, then checks its
 * switches, language rows and open and close animation. Click events go through the event manager
 * to the panel, which changes the stored value, the switch shown and the sound. The voice event
 * works on the "Music" key and the audio event on "Sound". Stored values a test needs must be set
 * before Build.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/BackManager.h"
#include "foundation/EventManager.h"
#include "foundation/Localization.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/store/Store.h"
#include "support/GameFixture.h"
#include "ui/GameCamera.h"
#include "ui/UISettingPanel.h"

using namespace flint;

namespace {

// Each area has its own music source in audioList, at the area's index.
constexpr int kAreas = 3;

class SettingPanelTest : public flint::testing::GameFixture {
 protected:
  void Build() {
    Load([&](fv::Scene& s) {
      audio = BuildAudioService(s, kAreas, &main);
      s.CreateObject("Localization")->AddComponent<Localization>();
      camera = s.CreateObject("Cam")->AddComponent<GameCamera>();
      fv::GameObject* root = s.CreateObject("SettingPanel");
      fv::GameObject* win = s.CreateObject("Window", root->transform());
      panel = root->AddComponent<UISettingPanel>();
      panel->win = win->transform();
      panel->voiceSwitch = s.CreateObject("VoiceOn", win->transform());
      panel->audioSwitch = s.CreateObject("AudioOn", win->transform());
      panel->shockSwitch = s.CreateObject("ShockOn", win->transform());
      // A row's index is its LanguageType value, and ChangeLanguage takes the same number: 0 is
      // English, 5 is Portuguese. The row carries the language's name, so a mark's parent tells
      // which language it stands for.
      for (int i = 0; i < 6; ++i) {
        fv::GameObject* row =
            s.CreateObject(ToString(static_cast<LanguageType>(i)), win->transform());
        fv::GameObject* mark = s.CreateObject("Check", row->transform());
        mark->SetActive(false);
        panel->checkedList.push_back(mark);
      }
      root->SetActive(false);
    });
    // An area other than the first, so music that wrongly starts at index 0 is noticed.
    camera->currentIndex = 1;
    Frame();
  }
  // The run outlasts the opening animation, so tests start with the window at its full scale.
  void Open() {
    panel->Active();
    Run(0.6);
  }
  BackManager* audio = nullptr;
  fv::AudioSource* main = nullptr;
  GameCamera* camera = nullptr;
  UISettingPanel* panel = nullptr;
};

TEST_F(SettingPanelTest, AFreshStoreShowsEverySwitchOnAndMarksTheDetectedLanguage) {
  const char* before = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  Build();
  Open();
  // Put back before the first check, since a failed ASSERT leaves the test at once and would pass
  // the changed locale on to later tests.
  if (before)
    setenv("LC_ALL", saved.c_str(), 1);
  else
    unsetenv("LC_ALL");
  EXPECT_TRUE(panel->voiceSwitch->activeSelf());
  EXPECT_TRUE(panel->audioSwitch->activeSelf());
  EXPECT_TRUE(panel->shockSwitch->activeSelf());
  ASSERT_TRUE(panel->selectedLan);
  EXPECT_EQ(panel->selectedLan->transform()->parent()->gameObject()->name(), "Portuguese");
  EXPECT_TRUE(panel->selectedLan->activeSelf());
  EXPECT_FALSE(fv::Store::HasKey("LanguageType")) << "detecting stores nothing";
  EXPECT_EQ(panel->win->localScale().x, UISettingPanel::kOpenScale);
}

TEST_F(SettingPanelTest, MusicOffPausesAndOnComesBackAtFullVolumeInTheShownAreaOnly) {
  Build();
  Open();
  Tool::EventManager::TriggerEvent(Tool::ClickVoiceDownEvent{});
  EXPECT_EQ(fv::Store::GetInt("Music"), 0);
  EXPECT_FALSE(panel->voiceSwitch->activeSelf());
  for (fv::AudioSource* src : audio->audioList) EXPECT_FALSE(src->isPlaying());
  // Silenced by hand, so the volume of 1 below can only come from switching the music on.
  main->SetVolume(0.0f);
  Tool::EventManager::TriggerEvent(Tool::ClickVoiceDownEvent{});
  EXPECT_EQ(fv::Store::GetInt("Music"), 1);
  EXPECT_FLOAT_EQ(main->volume(), 1.0f);
  for (int i = 0; i < kAreas; ++i)
    EXPECT_EQ(audio->audioList[i]->isPlaying(), i == camera->currentIndex) << i;
}

// A missing "Sound" counts as on, so the first click stores 0. The stray 7 counts as off, so a
// click stores exactly 1.
TEST_F(SettingPanelTest, SoundOffSilencesEffectsAndAStrayValueReadsAsOff) {
  fv::Store::SetInt("Shock", 7);
  Build();
  Open();
  EXPECT_FALSE(panel->shockSwitch->activeSelf());
  Tool::EventManager::TriggerEvent(Tool::ClickAudioDownEvent{});
  EXPECT_EQ(fv::Store::GetInt("Sound"), 0);
  audio->PlaySound("Harvest");
  EXPECT_EQ(fv::Audio::CountPlayed("Harvest"), 0);
  Tool::EventManager::TriggerEvent(Tool::ClickShockDownEvent{});
  EXPECT_EQ(fv::Store::GetInt("Shock"), 1);
}

// The click comes after the close has ended. "Music" may never have been written, hence the
// default of 1 when reading it.
TEST_F(SettingPanelTest, SwitchesListenOnlyWhileShown) {
  Build();
  Open();
  panel->UnActive();
  Run(0.6);
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  Tool::EventManager::TriggerEvent(Tool::ClickVoiceDownEvent{});
  EXPECT_EQ(fv::Store::GetInt("Music", 1), 1);
  EXPECT_TRUE(audio->isPlayBGM);
}

TEST_F(SettingPanelTest, TheMarkedRowOnlyClicksAndAnotherSwitchesAndStoresTheLanguage) {
  fv::Store::SetString("LanguageType", "English");
  Build();
  Open();
  // Counted as a difference, as opening the panel may already have played the sound.
  const int clicks = fv::Audio::CountPlayed("Click");
  panel->ChangeLanguage(0);
  EXPECT_EQ(fv::Audio::CountPlayed("Click"), clicks + 1);
  EXPECT_EQ(panel->selectedLan, panel->checkedList[0]);
  panel->ChangeLanguage(5);
  EXPECT_EQ(fv::Store::GetString("LanguageType"), "Portuguese");
  EXPECT_EQ(Localization::currentLanguage, LanguageType::Portuguese);
  EXPECT_FALSE(panel->checkedList[0]->activeSelf());
  EXPECT_TRUE(panel->checkedList[5]->activeSelf());
}

// The second opening comes 0.2 s into the close. The 0.6 s after it is long enough for a close
// left running to finish and hide the panel.
TEST_F(SettingPanelTest, OpeningDuringTheCloseStopsItSoThePanelStaysOpen) {
  Build();
  Open();
  panel->UnActive();
  Run(0.2);
  panel->Active();
  Run(0.6);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->win->localScale().x, UISettingPanel::kOpenScale);
}

}  // namespace
