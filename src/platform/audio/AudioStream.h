#pragma once
// A sound read from its file a little at a time while it plays.

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace fv {

// One playing stream of a sound file, decoded and converted to the mixer's format as the
// mixer asks for it. Music is minutes of sound and several pieces are open at once (the main
// tune and each area's); decoded whole they would sit in memory for the whole game.
// Streams PCM .wav files, and Ogg Vorbis .ogg files where the build has libvorbisfile
// (FLINTVALE_HAS_VORBISFILE); anything else is left to the mixer to decode whole.
class AudioStream {
 public:
  // Opens `file` for playing in the mixer's format `out`; null when it cannot be streamed.
  static std::unique_ptr<AudioStream> Open(const std::string& file, const SDL_AudioSpec& out);
  // Seconds of sound in `file`, read from its header without decoding it; a negative value
  // when the file is not one this class reads.
  static double LengthOf(const std::string& file);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Adds `bytes` of the sound to `out` at `volume` (0 … SDL_MIX_MAXVOLUME), going on from its
  // start when it ends and `loop`; `scratch` holds at least `bytes`. False once a sound
  // without loop has played to its end. Called on the mixer's thread.
  bool MixInto(Uint8* out, int bytes, int volume, bool loop, Uint8* scratch);

  class Decoder;

 private:
  AudioStream(std::unique_ptr<Decoder> decoder, SDL_AudioStream* convert, SDL_AudioFormat format);
  // Decodes one more block into the converter; false at the end of a sound that does not loop.
  bool Refill(bool loop);

  std::unique_ptr<Decoder> decoder_;
  SDL_AudioStream* convert_ = nullptr;
  SDL_AudioFormat format_;
  std::vector<Uint8> block_;  // made once, so the mixer's thread decodes without allocating
  bool ended_ = false;
};

}  // namespace fv
