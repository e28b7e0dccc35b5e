#pragma once
// Writing 16-bit PCM WAV files.

#include <string>
#include <vector>

namespace fv::soundgen {

// The one output format of the generator: 16-bit PCM, mono.
class WavFile {
 public:
  // Writes `samples` (-1..1, clamped) with triangular dither. False with `error` set when the
  // file cannot be written.
  static bool Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    std::string& error);
};

}  // namespace fv::soundgen
