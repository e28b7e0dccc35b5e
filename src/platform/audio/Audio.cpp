#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fv {
namespace {

// Handles carry their voice in the low bits and a serial above, so a handle kept by a source
// whose sound ended never touches the sound that took the voice next.
constexpr uint64_t kVoiceBits = 64;
static_assert(Audio::kMixChannels <= static_cast<int>(kVoiceBits));

struct AudioState {
  bool initTried = false;
  bool open = false;
  uint64_t nextSerial = 1;
  std::array<uint64_t, Audio::kMixChannels> owner{};
  std::deque<PlayRecord> history;
};

AudioState& State() {
  static AudioState state;
  return state;
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The voice a handle still owns, or -1.
int VoiceOf(uint64_t handle) {
  if (handle == 0 || !State().open) return -1;
  const int voice = static_cast<int>(handle % kVoiceBits);
  if (voice >= Audio::kMixChannels || State().owner[static_cast<size_t>(voice)] != handle)
    return -1;
  return voice;
}

void Record(const AudioClip& clip, float volume, bool loop) {
  auto& history = State().history;
  history.push_back({clip.name(), volume, loop, Time::realtimeSinceStartup()});
  while (history.size() > Audio::kHistoryLength) history.pop_front();
}

// ALSA's own error handler prints a screenful of configuration complaints on a machine without a
// sound card, burying our one "runs silently" warning, which already carries SDL's reason.
// SDL loads ALSA itself at run time, so it is reached the same way, only to replace that handler.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
#ifdef FLINTVALE_WEB
  // The browser's sound has no ALSA underneath.
  return;
#endif
  static void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept open for good
  if (!library) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static const bool quiet = [] {
    auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    return set && set(&IgnoreAlsaError) == 0;
  }();
  (void)quiet;
}

}  // namespace

bool Audio::Init() {
  AudioState& s = State();
  if (s.initTried) return s.open;
  s.initTried = true;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("no sound device ({}); the game runs silently", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);  // without Ogg support only .wav clips play; that is all we generate
  if (Mix_OpenAudio(kSampleRateHz, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    Log::Warn("cannot open the sound device ({}); the game runs silently", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  s.owner.fill(0);
  s.open = true;
  Log::Info("sound on {} at {} Hz", SDL_GetCurrentAudioDriver(), kSampleRateHz);
  return true;
}

void Audio::Shutdown() {
  AudioState& s = State();
  if (s.open) {
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  s.open = false;
  s.initTried = false;
  s.owner.fill(0);
  s.history.clear();
}

bool Audio::hasDevice() {
  return State().open;
}

void Audio::PlayClipAtPoint(AudioClip* clip, Vector3 /*position*/, float volume) {
  Start(clip, volume, false);
}

const std::deque<PlayRecord>& Audio::History() {
  return State().history;
}

void Audio::ClearHistory() {
  State().history.clear();
}

namespace {
// What played belongs to one game: a restart hears its sounds afresh.
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("audio.history", [] { Audio::ClearHistory(); });
}  // namespace

int Audio::CountPlayed(const std::string& clip) {
  const auto& h = State().history;
  return static_cast<int>(
      std::count_if(h.begin(), h.end(), [&](const PlayRecord& r) { return r.clip == clip; }));
}

uint64_t Audio::Start(AudioClip* clip, float volume, bool loop) {
  if (!clip) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  Record(*clip, volume, loop);
  AudioState& s = State();
  if (!s.open) return 0;
  Mix_Chunk* chunk = clip->chunk();
  if (!chunk) return 0;
  // Pick the voice ourselves so its volume is set before the first sample is mixed.
  int voice = -1;
  for (int v = 0; v < kMixChannels; ++v)
    if (!Mix_Playing(v)) {
      voice = v;
      break;
    }
  if (voice < 0) return 0;  // every voice busy: this sound is dropped, as mixers do
  Mix_Volume(voice, MixVolume(volume));
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0) return 0;
  const uint64_t handle = s.nextSerial++ * kVoiceBits + static_cast<uint64_t>(voice);
  s.owner[static_cast<size_t>(voice)] = handle;
  return handle;
}

void Audio::Pause(uint64_t handle) {
  if (int v = VoiceOf(handle); v >= 0) Mix_Pause(v);
}

void Audio::Resume(uint64_t handle) {
  if (int v = VoiceOf(handle); v >= 0) Mix_Resume(v);
}

void Audio::Halt(uint64_t handle) {
  if (int v = VoiceOf(handle); v >= 0) {
    Mix_HaltChannel(v);
    State().owner[static_cast<size_t>(v)] = 0;
  }
}

void Audio::SetVolume(uint64_t handle, float volume) {
  if (int v = VoiceOf(handle); v >= 0) Mix_Volume(v, MixVolume(volume));
}

}  // namespace fv
