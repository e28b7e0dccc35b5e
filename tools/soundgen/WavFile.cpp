/*
 * Builds a whole WAV file in memory, a 44-byte header followed by dithered samples, through
 * helpers that append integers low byte first as RIFF requires, then writes it to disk in one
 * call.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>

namespace fv::soundgen {
namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, uint16_t(v & 0xffff));
  Put16(out, uint16_t(v >> 16));
}

}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples, int sampleRate,
                    std::string& error) {
  constexpr uint16_t kChannels = 1, kBits = 16;
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8, so 36 plus the
  // samples.
  Put32(bytes, 36 + dataBytes);
  bytes += "WAVEfmt ";
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, kChannels);
  Put32(bytes, uint32_t(sampleRate));
  Put32(bytes, uint32_t(sampleRate) * kChannels * kBits / 8);
  Put16(bytes, kChannels * kBits / 8);
  Put16(bytes, kBits);
  bytes += "data";
  Put32(bytes, dataBytes);
  // Fixed seed: the same sound file gives the same bytes on every build.
  std::mt19937 rng(0x5eed);
  std::uniform_real_distribution<double> uni(-0.5, 0.5);
  for (float s : samples) {
    const double dithered = std::clamp<double>(s, -1.0, 1.0) * 32767.0 + uni(rng) + uni(rng);
    // Dither can push a full-scale sample past the range: 32767 + 0.8 rounds to 32768, which would
    // wrap to -32768 without this second clamp.
    const long v = std::clamp(std::lround(dithered), -32768L, 32767L);
    Put16(bytes, uint16_t(int16_t(v)));
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), std::streamsize(bytes.size()))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace fv::soundgen
