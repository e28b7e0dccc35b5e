#pragma once
// Writes small PCM WAV files for the sound tests.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace fv::test {

// A 16-bit PCM file of interleaved `samples` at `rate` with `channels`.
inline void WriteWav(const std::string& path, int rate, int channels,
                     const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  auto put16 = [&](uint16_t v) { out.put(char(v & 0xff)).put(char(v >> 8)); };
  auto put32 = [&](uint32_t v) {
    put16(uint16_t(v & 0xffff));
    put16(uint16_t(v >> 16));
  };
  const uint32_t bytes = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(uint16_t(channels));
  put32(uint32_t(rate));
  put32(uint32_t(rate * channels * 2));
  put16(uint16_t(channels * 2));
  put16(16);
  out.write("data", 4);
  put32(bytes);
  for (int16_t s : samples) put16(uint16_t(s));
}

}  // namespace fv::test
