#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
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

// The first bytes of a file hold its first page; the last page lies within the final stretch
// (a page is at most 64 KiB).
constexpr std::streamsize kOggHeadBytes = 4096;
constexpr std::streamoff kOggTailBytes = 65536 + 4096;

// The length of a WAV file the stream does not read, from the whole file.
double ReadWavLength(const std::string& file, bool& readable) {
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

// The length of an Ogg Vorbis file from its pages alone, without decoding: the stream's rate
// is in its first packet and the last page's granule position counts the samples. The browser
// page ships its sounds this way, and its state must be timed right with no device open too.
double ReadOggLength(const std::string& file, bool& readable) {
  readable = false;
  std::ifstream in(file, std::ios::binary);
  std::string head(kOggHeadBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  // A page: "OggS", version, flags, granule (8), serial, sequence, checksum, segment count.
  constexpr size_t kSegmentsAt = 26;
  if (head.size() <= kSegmentsAt || head.compare(0, 4, "OggS") != 0) return 0;
  const size_t packet = kSegmentsAt + 1 + static_cast<unsigned char>(head[kSegmentsAt]);
  // The identification packet: type 1, "vorbis", version (4), channels (1), rate (4).
  constexpr size_t kRateAt = 12;
  if (head.size() < packet + kRateAt + 4 || head[packet] != 1 ||
      head.compare(packet + 1, 6, "vorbis") != 0)
    return 0;
  uint32_t rate = 0;
  for (int i = 3; i >= 0; --i)
    rate = rate << 8 | static_cast<unsigned char>(head[packet + kRateAt + static_cast<size_t>(i)]);
  if (rate == 0) return 0;

  in.clear();
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - kOggTailBytes);
  std::string tail(static_cast<size_t>(size - from), '\0');
  in.seekg(from);
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  const size_t last = tail.rfind("OggS");
  if (last == std::string::npos || tail.size() < last + 14) return 0;
  uint64_t granule = 0;
  for (int i = 7; i >= 0; --i)
    granule = granule << 8 | static_cast<unsigned char>(tail[last + 6 + static_cast<size_t>(i)]);
  readable = true;
  return static_cast<double>(granule) / rate;
}

// The length from the file itself, so state is timed right with no device open: from its header
// where AudioStream reads the format, else as the two readers above find it.
double ReadLength(const std::string& file, bool wav, bool& readable) {
  if (const double seconds = AudioStream::LengthOf(file); seconds >= 0) {
    readable = true;
    return seconds;
  }
  return wav ? ReadWavLength(file, readable) : ReadOggLength(file, readable);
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
    const bool wav = std::string_view(ext) == ".wav";
    bool readable = true;
    const double length = ReadLength(file, wav, readable);
    if (!readable) {
      Log::WarnOnce("audio-unreadable:" + name,
                    fmt::format("cannot read sound {}: {}", file,
                                wav ? SDL_GetError() : "it is not an Ogg Vorbis stream"));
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
