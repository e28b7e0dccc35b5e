#pragma once
// The game's audio service: one-shot effects by name and the area music.

#include <string>
#include <vector>

#include "foundation/Singleton.h"

namespace fv {
class AudioSource;
}

namespace flint {

// Plays effects from "Audio/" by name while "Sound" is on, and runs one main music source plus
// one source per camera area, of which only the shown area's plays.
class BackManager : public Singleton<BackManager> {
 public:
  const char* TypeName() const override { return "BackManager"; }
  void Awake() override;
  void Start() override;

  // An effect at the main camera, if effects are on.
  void PlaySound(const std::string& sound, float voice = 1.0f);
  // An effect through the main music source's output, if effects are on.
  void Play2DSound(const std::string& sound, float voice = 1.0f);
  void PlayAudio();
  void PauseAudio();
  void AudioVolume(float num);
  // The area source at `index` plays, the others pause; nothing while music is off.
  void PlayBGM(int index);
  void SceneBGM();
  void InitControl();
  // A mini-game's own music takes over from the area music while the game is played; null for
  // a game without music. It obeys the music switch like the area music.
  void PlayGameMusic(fv::AudioSource* music);
  // The game is left: its music stops and the music of area `index` (where the camera returns)
  // plays.
  void EndGameMusic(int index);

  fv::AudioSource* _audioSource = nullptr;
  bool isPlay = true;
  std::vector<fv::AudioSource*> audioList;  // authored: one per camera area
  bool isPlayBGM = true;
  // The mini-game being played, if any; its music (possibly none) is the shown area's music.
  bool inGame = false;
  fv::AudioSource* gameMusic = nullptr;

 private:
  // Plays `source` on from where it stood (or from its start), or pauses it when `on` is false.
  static void Resume(fv::AudioSource* source, bool on);
};

}  // namespace flint
