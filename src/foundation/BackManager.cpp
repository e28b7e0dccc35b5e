#include "foundation/BackManager.h"

#include "foundation/SettingsRecord.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace flint {
namespace {

constexpr int kFramesPerSecond = 60;

fv::AudioClip* Clip(const std::string& name) {
  return fv::AudioClip::Load("Audio/" + name);
}

}  // namespace

void BackManager::Awake() {
  fv::Time::SetTargetFrameRate(kFramesPerSecond);
}

void BackManager::Start() {
  InitControl();
}

void BackManager::InitControl() {
  _audioSource = gameObject()->GetComponent<fv::AudioSource>();
  const bool music = SettingsRecord::Music().Get() == 1;
  AudioVolume(music ? 1.0f : 0.0f);
  // Starting the main source at volume 0 still starts every area's music at its own volume;
  // music that is switched off is paused here too, so it stays off even before (or without)
  // the settings panel applying its switches.
  if (!music) PauseAudio();
  isPlay = SettingsRecord::Sound().Get() == 1;
}

void BackManager::PlaySound(const std::string& sound, float voice) {
  if (!isPlay) return;
  fv::AudioClip* clip = Clip(sound);
  if (!clip) return;
  fv::Camera* cam = fv::Camera::main();
  fv::Audio::PlayClipAtPoint(clip, cam ? cam->transform()->position() : fv::Vector3{}, voice);
}

void BackManager::Play2DSound(const std::string& sound, float voice) {
  if (!isPlay) return;
  fv::AudioClip* clip = Clip(sound);
  if (!clip) return;
  // Played at its own volume, not scaled by the music source: with music off that source sits
  // at volume 0 and every navigation click would fall silent although effects are on.
  fv::Audio::PlayClipAtPoint(clip, {}, voice);
}

void BackManager::PlayAudio() {
  if (_audioSource) _audioSource->Play();
  isPlayBGM = true;
  SceneBGM();
}

void BackManager::PauseAudio() {
  if (_audioSource) _audioSource->Pause();
  isPlayBGM = false;
  SceneBGM();
}

void BackManager::AudioVolume(float num) {
  PlayAudio();
  if (_audioSource) _audioSource->SetVolume(num);
}

void BackManager::PlayBGM(int index) {
  if (!isPlayBGM || inGame) return;
  for (size_t i = 0; i < audioList.size(); ++i) {
    if (!audioList[i]) continue;
    if (static_cast<int>(i) == index) {
      if (audioList[i]->isPaused()) {
        audioList[i]->UnPause();
      } else if (!audioList[i]->isPlaying()) {
        audioList[i]->Play();
      }
    } else {
      audioList[i]->Pause();
    }
  }
}

void BackManager::SceneBGM() {
  if (inGame) {
    // Only the game's music belongs to what is shown; the areas stay quiet under it.
    for (fv::AudioSource* source : audioList)
      if (source) source->Pause();
    if (gameMusic) Resume(gameMusic, isPlayBGM);
    return;
  }
  for (fv::AudioSource* source : audioList) {
    if (!source) continue;
    if (isPlayBGM) {
      if (source->isPaused()) {
        source->UnPause();
      } else if (!source->isPlaying()) {
        source->Play();
      }
    } else {
      source->Pause();
    }
  }
}

void BackManager::Resume(fv::AudioSource* source, bool on) {
  if (!on) {
    source->Pause();
  } else if (source->isPaused()) {
    source->UnPause();
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

void BackManager::PlayGameMusic(fv::AudioSource* music) {
  inGame = true;
  gameMusic = music;
  SceneBGM();
}

void BackManager::EndGameMusic(int index) {
  if (gameMusic) gameMusic->Stop();
  inGame = false;
  gameMusic = nullptr;
  PlayBGM(index);
}

}  // namespace flint
