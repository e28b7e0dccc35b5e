#include "platform/audio/AudioStream.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#ifdef FLINTVALE_HAS_VORBISFILE
#include <vorbis/vorbisfile.h>
#endif

namespace fv {
namespace {

// Bytes decoded at a time: a few milliseconds of sound, so a refill is short work for the
// mixer's thread and the file is read in pieces the disk cache serves well.
constexpr int kBlockBytes = 8192;

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Uint32 Le32(const Uint8* p) {
  return Uint32{p[0]} | (Uint32{p[1]} << 8) | (Uint32{p[2]} << 16) | (Uint32{p[3]} << 24);
}

Uint16 Le16(const Uint8* p) {
  return static_cast<Uint16>(p[0] | (p[1] << 8));
}

}  // namespace

// A file's raw samples in its own format, from the start or on from where the last read ended.
class AudioStream::Decoder {
 public:
  virtual ~Decoder() = default;
  // Up to `bytes` of whole sample frames into `out`; 0 at the end of the sound.
  virtual int Read(Uint8* out, int bytes) = 0;
  // Back to the first sample; false when the file cannot go back.
  virtual bool Rewind() = 0;
  // Seconds of sound, 0 when unknown.
  virtual double Seconds() const = 0;
  SDL_AudioFormat format = AUDIO_S16LSB;
  int channels = 0;
  int rate = 0;
};

namespace {

// PCM samples of a RIFF WAVE file: 8, 16 or 32 bit integers, or 32-bit floats.
class WavDecoder : public AudioStream::Decoder {
 public:
  static std::unique_ptr<WavDecoder> Open(const std::string& file) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    auto d = std::unique_ptr<WavDecoder>(new WavDecoder(rw));
    return d->ReadHeader() ? std::move(d) : nullptr;
  }
  ~WavDecoder() override { SDL_RWclose(rw_); }

  int Read(Uint8* out, int bytes) override {
    const Sint64 left = static_cast<Sint64>(dataStart_ + dataBytes_) - SDL_RWtell(rw_);
    const int frame = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    int want = static_cast<int>(std::min<Sint64>(bytes, std::max<Sint64>(left, 0)));
    want -= want % frame;
    if (want <= 0) return 0;
    const size_t got = SDL_RWread(rw_, out, 1, static_cast<size_t>(want));
    return static_cast<int>(got) - static_cast<int>(got) % frame;
  }
  bool Rewind() override {
    return SDL_RWseek(rw_, static_cast<Sint64>(dataStart_), RW_SEEK_SET) >= 0;
  }
  double Seconds() const override {
    const double perSecond = static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    return perSecond > 0 ? dataBytes_ / perSecond : 0;
  }

 private:
  explicit WavDecoder(SDL_RWops* rw) : rw_(rw) {}

  bool ReadHeader() {
    Uint8 riff[12];
    if (SDL_RWread(rw_, riff, 1, sizeof riff) != sizeof riff || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
      return false;
    bool haveFormat = false;
    for (;;) {
      Uint8 head[8];
      if (SDL_RWread(rw_, head, 1, sizeof head) != sizeof head) return false;
      const Uint32 size = Le32(head + 4);
      const Sint64 body = SDL_RWtell(rw_);
      if (std::memcmp(head, "fmt ", 4) == 0) {
        Uint8 f[40] = {};
        const size_t n = std::min<size_t>(size, sizeof f);
        if (size < 16 || SDL_RWread(rw_, f, 1, n) != n) return false;
        Uint16 tag = Le16(f);
        channels = Le16(f + 2);
        rate = static_cast<int>(Le32(f + 4));
        const int bits = Le16(f + 14);
        // An extensible header names the real format in the first word of its subformat.
        if (tag == 0xFFFE && size >= 26) tag = Le16(f + 24);
        if (tag == 1 && bits == 8)
          format = AUDIO_U8;
        else if (tag == 1 && bits == 16)
          format = AUDIO_S16LSB;
        else if (tag == 1 && bits == 32)
          format = AUDIO_S32LSB;
        else if (tag == 3 && bits == 32)
          format = AUDIO_F32LSB;
        else
          return false;
        haveFormat = channels > 0 && rate > 0;
      } else if (std::memcmp(head, "data", 4) == 0) {
        if (!haveFormat) return false;
        dataStart_ = static_cast<Uint32>(body);
        // A header written before its sound was (a stream cut short) may claim more.
        const Sint64 fileSize = SDL_RWsize(rw_);
        dataBytes_ = static_cast<Uint32>(std::min<Sint64>(size, fileSize - body));
        return true;
      }
      // Chunks are padded to an even length.
      if (SDL_RWseek(rw_, body + size + (size & 1), RW_SEEK_SET) < 0) return false;
    }
  }

  SDL_RWops* rw_;
  Uint32 dataStart_ = 0;
  Uint32 dataBytes_ = 0;
};

#ifdef FLINTVALE_HAS_VORBISFILE
// Ogg Vorbis, decoded to 16-bit samples by libvorbisfile.
class VorbisDecoder : public AudioStream::Decoder {
 public:
  static std::unique_ptr<VorbisDecoder> Open(const std::string& file) {
    auto d = std::unique_ptr<VorbisDecoder>(new VorbisDecoder());
    if (ov_fopen(file.c_str(), &d->file_) != 0) return nullptr;
    d->open_ = true;
    const vorbis_info* info = ov_info(&d->file_, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) return nullptr;
    d->format = AUDIO_S16LSB;
    d->channels = info->channels;
    d->rate = static_cast<int>(info->rate);
    return d;
  }
  ~VorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }

  int Read(Uint8* out, int bytes) override {
    int filled = 0;
    while (filled < bytes) {
      int section = 0;
      const long got = ov_read(&file_, reinterpret_cast<char*>(out + filled), bytes - filled,
                               0 /* little-endian */, 2, 1, &section);
      if (got == OV_HOLE) continue;  // a gap in the data; the samples go on after it
      if (got <= 0) break;
      filled += static_cast<int>(got);
    }
    return filled;
  }
  bool Rewind() override { return ov_raw_seek(&file_, 0) == 0; }
  double Seconds() const override {
    const double t = ov_time_total(const_cast<OggVorbis_File*>(&file_), -1);
    return t > 0 ? t : 0;
  }

 private:
  VorbisDecoder() = default;
  OggVorbis_File file_{};
  bool open_ = false;
};
#endif

std::unique_ptr<AudioStream::Decoder> OpenDecoder(const std::string& file) {
  if (EndsWith(file, ".wav")) return WavDecoder::Open(file);
#ifdef FLINTVALE_HAS_VORBISFILE
  if (EndsWith(file, ".ogg")) return VorbisDecoder::Open(file);
#endif
  return nullptr;
}

}  // namespace

AudioStream::AudioStream(std::unique_ptr<Decoder> decoder, SDL_AudioStream* convert,
                         SDL_AudioFormat format)
    : decoder_(std::move(decoder)), convert_(convert), format_(format), block_(kBlockBytes) {}

AudioStream::~AudioStream() {
  if (convert_) SDL_FreeAudioStream(convert_);
}

std::unique_ptr<AudioStream> AudioStream::Open(const std::string& file, const SDL_AudioSpec& out) {
  std::unique_ptr<Decoder> decoder = OpenDecoder(file);
  if (!decoder) return nullptr;
  SDL_AudioStream* convert =
      SDL_NewAudioStream(decoder->format, static_cast<Uint8>(decoder->channels), decoder->rate,
                         out.format, out.channels, out.freq);
  if (!convert) return nullptr;
  return std::unique_ptr<AudioStream>(new AudioStream(std::move(decoder), convert, out.format));
}

double AudioStream::LengthOf(const std::string& file) {
  std::unique_ptr<Decoder> decoder = OpenDecoder(file);
  return decoder ? decoder->Seconds() : -1;
}

bool AudioStream::Refill(bool loop) {
  int got = decoder_->Read(block_.data(), kBlockBytes);
  if (got <= 0 && loop && decoder_->Rewind()) got = decoder_->Read(block_.data(), kBlockBytes);
  if (got <= 0) {
    // The end, or a sound with no samples at all even from its start.
    SDL_AudioStreamFlush(convert_);
    return false;
  }
  return SDL_AudioStreamPut(convert_, block_.data(), got) == 0;
}

bool AudioStream::MixInto(Uint8* out, int bytes, int volume, bool loop, Uint8* scratch) {
  while (!ended_ && SDL_AudioStreamAvailable(convert_) < bytes) ended_ = !Refill(loop);
  const int got = SDL_AudioStreamGet(convert_, scratch, bytes);
  if (got > 0) SDL_MixAudioFormat(out, scratch, format_, static_cast<Uint32>(got), volume);
  return !(ended_ && SDL_AudioStreamAvailable(convert_) == 0);
}

}  // namespace fv
