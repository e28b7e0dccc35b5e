/*
 * Keeps playback state on the real clock and sends matching commands to Audio under a voice
 * number. Play records a start time, Pause stores the seconds reached and UnPause moves the start
 * time; isPlaying and time() are worked out from these on request. Disabling and destroying both
 * go through Stop.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace fv {

void AudioSource::SetClip(AudioClip* clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  Audio::SetVolume(voice_, volume_);
}

double AudioSource::Elapsed() const {
  switch (state_) {
    case State::Playing:
      return Time::realtimeSinceStartup() - startedAt_;
    case State::Paused:
      return pausedElapsed_;
    case State::Stopped:
      return 0;
  }
  return 0;
}

void AudioSource::Play() {
  Stop();
  if (!clip_) return;
  state_ = State::Playing;
  playingLoop_ = loop_;
  startedAt_ = Time::realtimeSinceStartup();
  voice_ = Audio::Start(clip_, volume_, loop_);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Must precede the state change, because Elapsed in State::Paused returns the stored value
  // itself.
  pausedElapsed_ = Elapsed();
  state_ = State::Paused;
  Audio::Pause(voice_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Shift the start so the pause does not count: paused at 3 s and resumed at clock 10, the start
  // becomes 7 and Elapsed goes on from 3.
  startedAt_ = Time::realtimeSinceStartup() - pausedElapsed_;
  Audio::Resume(voice_);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  pausedElapsed_ = 0;
  Audio::Halt(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  // A finished clip stays in State::Playing; this comparison is what ends it, so a 2 s clip asked
  // at 2.5 s gives false.
  return playingLoop_ || Elapsed() < clip_->length();
}

double AudioSource::time() const {
  if (!clip_ || state_ == State::Stopped) return 0;
  const double elapsed = Elapsed();
  const double length = clip_->length();
  if (length <= 0) return 0;
  return playingLoop_ ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  Audio::Start(clip, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace fv
