#pragma once
// The sound device and the record of what the game played.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/core/Math.h"

namespace fv {

class AudioClip;

// One sound that started playing, as kept in the history.
struct PlayRecord {
  std::string clip;   // clip name, e.g. "Click"
  float volume = 1;   // the volume it was started with, 0..1
  bool loop = false;  // started as a loop (music)
  double time = 0;    // Time::realtimeSinceStartup() when it started
};

// The mixer and one-shot playback. Without a sound device the game runs silently: every call
// still works, state is still timed, and the history is still kept. A loop (music) is read
// from its file as it plays (AudioStream) where its format allows, rather than decoded whole;
// one-shots are decoded once and kept, as they must start the moment they are asked for.
class Audio {
 public:
  static constexpr int kSampleRateHz = 44100;
  static constexpr int kOutputChannels = 2;
  static constexpr int kBufferFrames = 1024;  // about 23 ms of latency at 44.1 kHz
  static constexpr int kMixChannels = 32;     // voices heard at once; more are dropped
  static constexpr int kStreamVoices = 16;    // loops read from their files at once
  static constexpr std::size_t kHistoryLength = 64;

  // Opens the device once; later calls return the first answer. A failure is one warning and
  // a silent game, never an error. Waits for a device an earlier Shutdown is still closing.
  static bool Init();
  // Stops every sound and closes the device (end of run, tests). The close waits for the
  // mixer's thread to finish its sleep, tens of milliseconds, so it goes on in a thread of its
  // own and the caller (a quit) does not wait for it. Clips stay valid; the history is cleared.
  static void Shutdown();
  // A device is open and sounds are heard (the dummy driver counts).
  static bool hasDevice();

  // Plays a clip once at a world position. The game is 2D and has no panning, so the position
  // is kept for symmetry with sources only; the volume (0..1) is what is heard.
  static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

  // Recent sounds, oldest first, at most kHistoryLength.
  static const std::deque<PlayRecord>& History();
  static void ClearHistory();
  // How many recorded sounds had this clip name.
  static int CountPlayed(const std::string& clip);

  // Starts a clip on a free mixer voice. Returns a handle for Pause/Resume/Halt/SetVolume,
  // 0 when nothing is heard (no device, no free voice). Records the start in the history.
  static uint64_t Start(AudioClip* clip, float volume, bool loop);
  static void Pause(uint64_t handle);
  static void Resume(uint64_t handle);
  static void Halt(uint64_t handle);
  static void SetVolume(uint64_t handle, float volume);
  // Whether the sound of `handle` is still going and read from its file as it plays.
  static bool IsStreaming(uint64_t handle);
};

}  // namespace fv
