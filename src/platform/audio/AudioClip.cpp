#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace fv {
namespace {

constexpr const char* kFolderPrefix = "Audio/";
constexpr const char* kExtensions[] = {".wav", ".ogg"};

// Misses are cached as null too, so a sound the game asks for every tap costs one lookup.
std::map<std::string, std::unique_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::unique_ptr<AudioClip>> cache;
  return cache;
}

// The length from the file itself, so state is timed right with no device open: from its
// header where AudioStream reads the format, else from the whole WAV file. An .ogg that
// neither reads has no known length until the mixer decodes it, and ends at once without one.
double ReadLength(const std::string& file, bool wav, bool& readable) {
  if (const double seconds = AudioStream::LengthOf(file); seconds >= 0) {
    readable = true;
    return seconds;
  }
  if (!wav) return 0;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
    readable = false;
    return 0;
  }
  SDL_FreeWAV(buffer);
  readable = true;
  const double bytesPerSecond =
      static_cast<double>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  return bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string file, double lengthSeconds)
    : name_(std::move(name)), file_(std::move(file)), lengthSeconds_(lengthSeconds) {}

AudioClip::~AudioClip() {
  // The cache dies at exit, possibly after the mixer closed; freeing then is harmless because
  // Shutdown already released every chunk.
  if (chunk_) Mix_FreeChunk(chunk_);
}

AudioClip* AudioClip::Load(const std::string& path) {
  std::string name = path;
  if (name.rfind(kFolderPrefix, 0) == 0) name.erase(0, std::string_view(kFolderPrefix).size());
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second.get();

  const std::string folder = Paths::GeneratedAudio();
  std::unique_ptr<AudioClip> clip;
  for (const char* ext : kExtensions) {
    const std::string file = folder + "/" + name + ext;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    bool readable = true;
    const double length = ReadLength(file, std::string_view(ext) == ".wav", readable);
    if (!readable) {
      Log::WarnOnce("audio-unreadable:" + name,
                    fmt::format("cannot read sound {}: {}", file, SDL_GetError()));
      break;
    }
    clip = std::make_unique<AudioClip>(name, file, length);
    break;
  }
  if (!clip) {
    Log::WarnOnce("audio-missing:" + name,
                  fmt::format("no sound \"{}\" in {} (plays nothing)", name, folder));
  }
  AudioClip* raw = clip.get();
  cache.emplace(name, std::move(clip));
  return raw;
}

Mix_Chunk* AudioClip::chunk() {
  if (chunk_ || chunkFailed_ || !Audio::hasDevice()) return chunk_;
  chunk_ = Mix_LoadWAV(file_.c_str());
  if (!chunk_) {
    chunkFailed_ = true;
    Log::WarnOnce("audio-mixer:" + name_,
                  fmt::format("the mixer cannot play {}: {}", file_, Mix_GetError()));
    return nullptr;
  }
  // The mixer keeps the buffer it converted in, which is sized for the widest step of the
  // conversion (mono to stereo, through floats): about twice the sound. Area music is most
  // of the game's memory, so the buffer is cut to the sound before anything plays it.
  if (chunk_->allocated && chunk_->alen > 0) {
    if (void* exact = SDL_realloc(chunk_->abuf, chunk_->alen))
      chunk_->abuf = static_cast<Uint8*>(exact);
  }
  if (lengthSeconds_ <= 0) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0)
      lengthSeconds_ = static_cast<double>(chunk_->alen) /
                       (static_cast<double>(freq) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  }
  return chunk_;
}

void AudioClip::ReleaseAllChunks() {
  for (auto& [name, clip] : Cache()) {
    if (clip && clip->chunk_) {
      Mix_FreeChunk(clip->chunk_);
      clip->chunk_ = nullptr;
    }
    if (clip) clip->chunkFailed_ = false;
  }
}

}  // namespace fv
