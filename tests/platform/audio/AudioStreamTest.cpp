// Music read from its file as it plays: the samples come out as the file holds them, a loop
// goes on from its start, a sound without loop ends, and the audio service plays loops this
// way while one-shots stay decoded whole.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#ifdef FLINTVALE_HAS_VORBISENC
#include <vorbis/vorbisenc.h>

#include <cstdio>
#endif

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "support/WavFile.h"

using namespace fv;

namespace {

constexpr int kRate = 22050;

// A ramp that never repeats within the file, so any sample out of place shows.
std::vector<int16_t> Ramp(size_t n) {
  std::vector<int16_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = int16_t(int(i * 7 % 20000) - 10000);
  return s;
}

SDL_AudioSpec Spec(int freq, SDL_AudioFormat format, int channels) {
  SDL_AudioSpec spec{};
  spec.freq = freq;
  spec.format = format;
  spec.channels = static_cast<Uint8>(channels);
  return spec;
}

// Reads `frames` mono 16-bit samples out of `stream` in pieces of `piece`; false once it ended.
bool ReadSamples(AudioStream& stream, size_t frames, bool loop, std::vector<int16_t>& out,
                 size_t piece = 700) {
  std::vector<Uint8> scratch(piece * 2);
  bool going = true;
  while (out.size() < frames && going) {
    std::vector<int16_t> buffer(piece, 0);  // silence, which the stream is mixed onto
    going = stream.MixInto(reinterpret_cast<Uint8*>(buffer.data()), int(piece * 2),
                           SDL_MIX_MAXVOLUME, loop, scratch.data());
    out.insert(out.end(), buffer.begin(), buffer.end());
  }
  return going;
}

class AudioStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::filesystem::temp_directory_path() /
            ("flintvale_stream_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(root_);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
  static std::string File(const std::string& name) { return (root_ / name).string(); }
  static inline std::filesystem::path root_;
};

TEST_F(AudioStreamTest, AWavLoopComesOutSampleForSampleAndGoesOnFromItsStart) {
  const std::vector<int16_t> ramp = Ramp(5000);
  test::WriteWav(File("ramp.wav"), kRate, 1, ramp);
  EXPECT_NEAR(AudioStream::LengthOf(File("ramp.wav")), 5000.0 / kRate, 1e-6);
  // In its own format nothing is converted, so every sample must be the file's.
  auto stream = AudioStream::Open(File("ramp.wav"), Spec(kRate, AUDIO_S16LSB, 1));
  ASSERT_NE(stream, nullptr);
  std::vector<int16_t> out;
  EXPECT_TRUE(ReadSamples(*stream, 12000, true, out));
  for (size_t i = 0; i < 12000; ++i) ASSERT_EQ(out[i], ramp[i % ramp.size()]) << "sample " << i;

  // Without loop it ends after its last sample, and what follows is silence.
  auto once = AudioStream::Open(File("ramp.wav"), Spec(kRate, AUDIO_S16LSB, 1));
  out.clear();
  EXPECT_FALSE(ReadSamples(*once, 12000, false, out));
  ASSERT_GE(out.size(), ramp.size());
  for (size_t i = 0; i < ramp.size(); ++i) ASSERT_EQ(out[i], ramp[i]);
  for (size_t i = ramp.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0);
}

TEST_F(AudioStreamTest, ConvertsToTheMixersFormatAndLeavesWhatItCannotReadToTheMixer) {
  test::WriteWav(File("mono.wav"), kRate, 1, Ramp(kRate / 2));
  // The mixer's usual format: twice the rate, stereo. Half a second comes out as half a second.
  auto stream = AudioStream::Open(File("mono.wav"), Spec(44100, AUDIO_S16SYS, 2));
  ASSERT_NE(stream, nullptr);
  std::vector<Uint8> scratch(4096);
  std::vector<int16_t> frame(1024 * 2, 0);
  size_t frames = 0;
  bool going = true;
  while (going && frames < 44100) {
    std::fill(frame.begin(), frame.end(), 0);
    going = stream->MixInto(reinterpret_cast<Uint8*>(frame.data()), 4096, SDL_MIX_MAXVOLUME, false,
                            scratch.data());
    for (size_t i = 0; i < frame.size(); i += 2) EXPECT_EQ(frame[i], frame[i + 1]) << "mono";
    frames += 1024;
  }
  EXPECT_FALSE(going);
  EXPECT_NEAR(double(frames) / 44100, 0.5, 0.03);

  // A file that is no WAV the stream reads, or no file at all, is left to the mixer.
  std::FILE* junk = std::fopen(File("junk.wav").c_str(), "wb");
  std::fputs("RIFF....WAVEjunk", junk);
  std::fclose(junk);
  EXPECT_EQ(AudioStream::Open(File("junk.wav"), Spec(44100, AUDIO_S16SYS, 2)), nullptr);
  EXPECT_LT(AudioStream::LengthOf(File("junk.wav")), 0);
  EXPECT_EQ(AudioStream::Open(File("none.wav"), Spec(44100, AUDIO_S16SYS, 2)), nullptr);
}

#ifdef FLINTVALE_HAS_VORBISENC
// Half a second of a 440 Hz tone as Ogg Vorbis, mono.
void WriteOgg(const std::string& path, double seconds) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  ASSERT_EQ(vorbis_encode_init_vbr(&vi, 1, kRate, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ogg_page og;
  ogg_packet header, comments, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, size_t(og.header_len), f);
    std::fwrite(og.body, 1, size_t(og.body_len), f);
  }
  const int frames = int(seconds * kRate);
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i)
    buffer[0][i] = 0.3f * std::sin(float(i) * 6.2831853f * 440 / kRate);
  vorbis_analysis_wrote(&vd, frames);
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      while (ogg_stream_pageout(&os, &og)) {
        std::fwrite(og.header, 1, size_t(og.header_len), f);
        std::fwrite(og.body, 1, size_t(og.body_len), f);
      }
    }
  }
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, size_t(og.header_len), f);
    std::fwrite(og.body, 1, size_t(og.body_len), f);
  }
  std::fclose(f);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

TEST_F(AudioStreamTest, AnOggVorbisLoopStreamsAsAWavOneDoes) {
  WriteOgg(File("tone.ogg"), 0.5);
  EXPECT_NEAR(AudioStream::LengthOf(File("tone.ogg")), 0.5, 0.01);
  auto once = AudioStream::Open(File("tone.ogg"), Spec(kRate, AUDIO_S16LSB, 1));
  ASSERT_NE(once, nullptr);
  std::vector<int16_t> out;
  EXPECT_FALSE(ReadSamples(*once, size_t(kRate), false, out));
  long loud = 0;
  for (size_t i = 0; i < out.size() && i < size_t(kRate / 2); ++i) loud += std::abs(out[i]) > 3000;
  EXPECT_GT(loud, kRate / 8) << "the tone is heard";
  EXPECT_NEAR(double(out.size()) / kRate, 0.5, 0.05);
  // Looped, it plays on past its end.
  auto loop = AudioStream::Open(File("tone.ogg"), Spec(kRate, AUDIO_S16LSB, 1));
  out.clear();
  EXPECT_TRUE(ReadSamples(*loop, size_t(kRate * 2), true, out));
  loud = 0;
  for (size_t i = size_t(kRate * 1.2); i < size_t(kRate * 1.4); ++i)
    loud += std::abs(out[i]) > 3000;
  EXPECT_GT(loud, kRate / 50) << "the third time round";
}
#endif

TEST_F(AudioStreamTest, TheServiceStreamsLoopsAndDecodesOneShotsWhole) {
  setenv("FLINTVALE_BUILD_DIR", root_.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string folder = Paths::GeneratedAudio();
  std::filesystem::create_directories(folder);
  test::WriteWav(folder + "/Tune.wav", kRate, 1, Ramp(kRate));
  Engine::Reset();
  Audio::Shutdown();
  ASSERT_TRUE(Audio::Init());
  AudioClip* tune = AudioClip::Load("Tune");
  ASSERT_NE(tune, nullptr);
  EXPECT_NEAR(tune->length(), 1.0, 1e-6);
  const uint64_t loop = Audio::Start(tune, 0.5f, true);
  EXPECT_TRUE(Audio::IsStreaming(loop));
  Audio::Pause(loop);
  Audio::SetVolume(loop, 1);
  Audio::Resume(loop);
  EXPECT_TRUE(Audio::IsStreaming(loop));
  const uint64_t once = Audio::Start(tune, 1, false);
  EXPECT_NE(once, 0u);
  EXPECT_FALSE(Audio::IsStreaming(once)) << "a one-shot starts at once, from memory";
  Audio::Halt(loop);
  EXPECT_FALSE(Audio::IsStreaming(loop));
  // Closing while a loop plays, and opening again, as a restart does.
  EXPECT_TRUE(Audio::IsStreaming(Audio::Start(tune, 1, true)));
  Audio::Shutdown();
  ASSERT_TRUE(Audio::Init());
  EXPECT_TRUE(Audio::IsStreaming(Audio::Start(tune, 1, true)));
  Audio::Shutdown();
  Engine::Reset();
}

}  // namespace
