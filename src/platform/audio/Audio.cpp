#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace fv {
namespace {

// Handles carry their voice in the low bits and a serial above, so a handle kept by a source
// whose sound ended never touches the sound that took the voice next. Voices below
// kMixChannels are the mixer's channels; the ones above are streams.
constexpr uint64_t kVoiceBits = 64;
constexpr int kVoices = Audio::kMixChannels + Audio::kStreamVoices;
static_assert(kVoices <= static_cast<int>(kVoiceBits));
// The mixer asks for a device buffer at a time; a longer request is mixed in pieces.
constexpr int kScratchBytes = 64 * 1024;

struct AudioState {
  bool initTried = false;
  bool open = false;
  uint64_t nextSerial = 1;
  std::array<uint64_t, kVoices> owner{};
  std::deque<PlayRecord> history;
  SDL_AudioSpec spec{};  // the device's format, for streams
  // The device an earlier Shutdown is closing. A close still under way when the program ends
  // is left to the end of the process, which stops the mixer's thread as it is.
  std::thread closing;
  ~AudioState() {
    if (closing.joinable()) closing.detach();
  }
};

AudioState& State() {
  static AudioState state;
  return state;
}

// A loop read from its file while it plays. Mixed on the mixer's thread, which holds the lock
// while it reads them; the game's thread takes it only to change them, never while it calls
// the mixer, which has a lock of its own that the mixer's thread holds around this one.
struct StreamVoice {
  std::unique_ptr<AudioStream> stream;
  int volume = 0;
  bool paused = false;
  bool loop = false;
  bool ended = false;
};

struct Streams {
  std::mutex lock;
  std::array<StreamVoice, Audio::kStreamVoices> voices;
  std::array<Uint8, kScratchBytes> scratch{};
};

Streams& TheStreams() {
  static Streams streams;
  return streams;
}

void SDLCALL MixStreams(void*, Uint8* out, int bytes) {
  Streams& s = TheStreams();
  const std::lock_guard<std::mutex> hold(s.lock);
  for (StreamVoice& v : s.voices) {
    if (!v.stream || v.paused || v.ended) continue;
    for (int done = 0; done < bytes && !v.ended;) {
      const int piece = std::min(bytes - done, kScratchBytes);
      v.ended = !v.stream->MixInto(out + done, piece, v.volume, v.loop, s.scratch.data());
      done += piece;
    }
  }
}

// Takes a stream voice's stream out, so it is destroyed outside the lock.
std::unique_ptr<AudioStream> TakeStream(int slot) {
  Streams& s = TheStreams();
  const std::lock_guard<std::mutex> hold(s.lock);
  StreamVoice& v = s.voices[static_cast<size_t>(slot)];
  v.ended = v.paused = false;
  return std::move(v.stream);
}

// The close an earlier Shutdown began, finished: the mixer's thread has stopped.
void FinishClosing() {
  AudioState& s = State();
  if (!s.closing.joinable()) return;
  s.closing.join();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The voice a handle still owns, or -1.
int VoiceOf(uint64_t handle) {
  if (handle == 0 || !State().open) return -1;
  const int voice = static_cast<int>(handle % kVoiceBits);
  if (voice >= kVoices || State().owner[static_cast<size_t>(voice)] != handle) return -1;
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
  FinishClosing();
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
  int freq = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&freq, &format, &channels);
  s.spec = SDL_AudioSpec{};
  s.spec.freq = freq;
  s.spec.format = format;
  s.spec.channels = static_cast<Uint8>(channels);
  Mix_HookMusic(&MixStreams, nullptr);
  s.owner.fill(0);
  s.open = true;
  Log::Info("sound on {} at {} Hz", SDL_GetCurrentAudioDriver(), kSampleRateHz);
  return true;
}

void Audio::Shutdown() {
  AudioState& s = State();
  if (s.open) {
    // Once unhooked, the mixer's thread reads no stream again.
    Mix_HookMusic(nullptr, nullptr);
    for (int slot = 0; slot < kStreamVoices; ++slot) TakeStream(slot);
    Mix_HaltChannel(-1);
    AudioClip::ReleaseAllChunks();
#ifdef FLINTVALE_WEB
    // A page has no thread to spare, and the browser's sound no sleep to wait for.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
#else
    // Closing waits for the mixer's thread to sleep off its buffer and drain, about 50 ms
    // with nothing to show for it; the quit goes on meanwhile.
    s.closing = std::thread([] { Mix_CloseAudio(); });
#endif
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

namespace {

// Starts `clip` as a loop read from its file; 0 when it cannot be streamed or every stream
// voice is busy, and the mixer then decodes it whole instead.
uint64_t StartStream(AudioClip* clip, float volume) {
  AudioState& s = State();
  int slot = -1;
  for (int k = 0; k < Audio::kStreamVoices && slot < 0; ++k)
    if (s.owner[static_cast<size_t>(Audio::kMixChannels + k)] == 0) slot = k;
  if (slot < 0) return 0;
  std::unique_ptr<AudioStream> stream = AudioStream::Open(clip->file(), s.spec);
  if (!stream) return 0;
  {
    Streams& streams = TheStreams();
    const std::lock_guard<std::mutex> hold(streams.lock);
    StreamVoice& v = streams.voices[static_cast<size_t>(slot)];
    std::swap(v.stream, stream);
    v.volume = MixVolume(volume);
    v.paused = v.ended = false;
    v.loop = true;
  }
  const int voice = Audio::kMixChannels + slot;
  const uint64_t handle = s.nextSerial++ * kVoiceBits + static_cast<uint64_t>(voice);
  s.owner[static_cast<size_t>(voice)] = handle;
  return handle;
}

StreamVoice* StreamOf(int voice) {
  return voice >= Audio::kMixChannels
             ? &TheStreams().voices[static_cast<size_t>(voice - Audio::kMixChannels)]
             : nullptr;
}

}  // namespace

uint64_t Audio::Start(AudioClip* clip, float volume, bool loop) {
  if (!clip) return 0;
  volume = std::clamp(volume, 0.0f, 1.0f);
  Record(*clip, volume, loop);
  AudioState& s = State();
  if (!s.open) return 0;
  if (loop)
    if (const uint64_t handle = StartStream(clip, volume)) return handle;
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
  const int v = VoiceOf(handle);
  if (v < 0) return;
  if (StreamVoice* stream = StreamOf(v)) {
    const std::lock_guard<std::mutex> hold(TheStreams().lock);
    stream->paused = true;
    return;
  }
  Mix_Pause(v);
}

void Audio::Resume(uint64_t handle) {
  const int v = VoiceOf(handle);
  if (v < 0) return;
  if (StreamVoice* stream = StreamOf(v)) {
    const std::lock_guard<std::mutex> hold(TheStreams().lock);
    stream->paused = false;
    return;
  }
  Mix_Resume(v);
}

void Audio::Halt(uint64_t handle) {
  const int v = VoiceOf(handle);
  if (v < 0) return;
  State().owner[static_cast<size_t>(v)] = 0;
  if (StreamOf(v)) {
    TakeStream(v - kMixChannels);  // destroyed here, outside the lock
    return;
  }
  Mix_HaltChannel(v);
}

bool Audio::IsStreaming(uint64_t handle) {
  const int v = VoiceOf(handle);
  StreamVoice* stream = v >= 0 ? StreamOf(v) : nullptr;
  if (!stream) return false;
  const std::lock_guard<std::mutex> hold(TheStreams().lock);
  return stream->stream && !stream->ended;
}

void Audio::SetVolume(uint64_t handle, float volume) {
  const int v = VoiceOf(handle);
  if (v < 0) return;
  if (StreamVoice* stream = StreamOf(v)) {
    const std::lock_guard<std::mutex> hold(TheStreams().lock);
    stream->volume = MixVolume(volume);
    return;
  }
  Mix_Volume(v, MixVolume(volume));
}

}  // namespace fv
