#pragma once
// A component that plays one clip (music, a loop, a voice) and one-shots through it.

#include <cstdint>

#include "platform/core/Component.h"

namespace fv {

class AudioClip;

// Plays its clip on demand or when enabled (playOnAwake). Its state is timed on the real clock
// by the clip's length, so isPlaying is the same with or without a sound device.
class AudioSource : public Component {
 public:
  const char* TypeName() const override { return "AudioSource"; }

  AudioClip* clip() const { return clip_; }
  // Changing the clip stops what was playing.
  void SetClip(AudioClip* clip);

  // 0..1; values outside are clamped. Applies at once to what is playing.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Read at Play; a playing clip keeps the loop mode it started with.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Start the clip each time the component becomes enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start (restarting it when it already plays).
  void Play();
  // Holds the position; UnPause continues from there.
  void Pause();
  void UnPause();
  void Stop();
  // Playing and not paused; a clip without loop stops being played after its length.
  bool isPlaying() const;
  // Paused by Pause and not yet resumed or stopped.
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip (within one pass of a loop).
  double time() const;

  // Plays another clip once over whatever plays, at volume() * volumeScale; Stop does not
  // cut it.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double Elapsed() const;

  AudioClip* clip_ = nullptr;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  State state_ = State::Stopped;
  bool playingLoop_ = false;  // the loop mode of the current play
  double startedAt_ = 0;      // real clock at the (virtual) start of the current play
  double pausedElapsed_ = 0;
  uint64_t voice_ = 0;
};

}  // namespace fv
