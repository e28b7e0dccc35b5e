/*
 * Tests the sound generator at two levels. One test runs the built program on a small JSON bank
 * and reads the WAV bytes it leaves on disk; the others load JSON into a SoundBank in process and
 * look at its errors, its clip table or the rendered samples. Rendered clips are float samples at
 * 44100 per second, so lengths in seconds turn into exact sample counts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SoundBank.h"

using fv::soundgen::SoundBank;
using nlohmann::json;

namespace {

// The process id keeps test runs going on at the same time out of each other's folder. Anything
// left under the same name is removed first, so a stale WAV can't satisfy a check.
std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("flintvale_soundgen_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Binary mode keeps every byte as written. A file that can't be opened gives an empty string,
// which the header size check then catches.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian number by going from the last byte down to the first. The bytes 44 AC 00
// 00 give 0xAC, then 0xAC44, which is 44100. The uint8_t cast matters: a signed char of 0xAC would
// be sign-extended and fill the upper bits with ones. The caller must make sure that at + bytes
// lies within the string.
uint32_t Le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
  return v;
}

// One clip of each form: a one-shot made of voices, a loop made of tracks, and an alias. Tune's
// four notes fill its four beats.
const char* kTinyBank = R"({
  "instruments": {"pluck": {"wave": "triangle", "length": 0.1,
                            "envelope": {"attack": 0.001, "decay": 0.1, "sustain": 0, "release": 0.02}}},
  "clips": {
    "Blip": {"voices": [{"freq": "A5", "length": 0.05}]},
    "Tune": {"loop": true, "tempo": 120, "beats": 4, "tracks": [{"instrument": "pluck", "notes": "C5 E5 G5 C6"}]},
    "Again": {"alias": "Blip"}
  }
})";

// The build runs the real program, so this checks it end to end: arguments, files, headers.
TEST(SoundGenTest, GeneratorWritesMono16BitWavFilesForEveryClip) {
  const auto dir = TempDir("tiny");
  std::ofstream(dir / "sounds.json") << kTinyBank;
  const std::string command = std::string(FLINTVALE_SOUNDGEN) + " --input " +
                              (dir / "sounds.json").string() + " --output " +
                              (dir / "Audio").string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  for (const char* name : {"Blip", "Tune", "Again"}) {
    SCOPED_TRACE(name);
    const std::string b = ReadFile(dir / "Audio" / (std::string(name) + ".wav"));
    // 44 bytes is the whole header checked below; a shorter file would make the reads run past its
    // end.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the eight bytes of the tag and the size field itself.
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le(b, 16, 4), 16u);     // plain PCM format block
    EXPECT_EQ(Le(b, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(b, 22, 2), 1u);      // mono
    EXPECT_EQ(Le(b, 24, 4), 44100u);  // sample rate
    EXPECT_EQ(Le(b, 28, 4), 88200u);  // bytes per second
    EXPECT_EQ(Le(b, 32, 2), 2u);      // bytes per frame
    EXPECT_EQ(Le(b, 34, 2), 16u);     // bits
    EXPECT_EQ(b.substr(36, 4), "data");
    // All that follows the 44-byte header must be samples, with no further chunk after them.
    EXPECT_EQ(Le(b, 40, 4), b.size() - 44);
  }
  // Four beats at 120 per minute: exactly two seconds, so the loop keeps time.
  EXPECT_EQ(Le(ReadFile(dir / "Audio" / "Tune.wav"), 40, 4), 2u * 44100 * 2);
  // An alias gets a full file of its own, byte for byte the same as its target.
  EXPECT_EQ(ReadFile(dir / "Audio" / "Again.wav"), ReadFile(dir / "Audio" / "Blip.wav"));

  std::ofstream(dir / "bad.json") << R"({"clips": {"Oops": {"voices": [{"wave": "sinus"}]}}})";
  // Error output is dropped as well, since this run is meant to fail.
  const std::string bad = std::string(FLINTVALE_SOUNDGEN) + " --input " +
                          (dir / "bad.json").string() + " --output " + (dir / "Audio").string() +
                          " > /dev/null 2>&1";
  EXPECT_NE(std::system(bad.c_str()), 0) << "a broken sound file must fail the build";
  std::filesystem::remove_all(dir);
}

TEST(SoundGenTest, AuthoringMistakesAreNamedByClipAndField) {
  struct Case {
    const char* clips;
    const char* expected;
  };
  // Each entry pairs a clip table holding one mistake with a part of the message it must produce.
  // Notes are counted from 1, as in note 2 for "Q5", while voices are counted from 0.
  const Case cases[] = {
      {R"({"A": {"voices": [{"wave": "sinus"}]}})", "clips.A.voices[0].wave"},
      {R"({"A": {"voices": [{"frq": 440}]}})", "clips.A.voices[0].frq: unknown field"},
      {R"({"A": {"voices": [{"freq": "H4"}]}})", "clips.A.voices[0].freq: not a note name"},
      {R"({"A": {"voices": [{"use": "harp"}]}})", "clips.A.voices[0].use: no instrument \"harp\""},
      {R"({"A": {"tracks": [{"instrument": "pluck", "notes": "C5 Q5"}]}})", "note 2 \"Q5\""},
      {R"({"A": {"tracks": [{"instrument": "pluck", "notes": "C5:x"}]}})", "bad :beats"},
      {R"({"A": {"loop": true, "voices": [{}]}})", "a loop needs \"beats\" or \"duration\""},
      {R"({"A": {"alias": "Nowhere"}})", "clips.A.alias: no clip \"Nowhere\""},
      {R"({"A": {"reverb": {"size": 1}}})", "clips.A.reverb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clips);
    SoundBank bank;
    // "pluck" is defined for every case, so the track cases fail on their notes and not on a
    // missing instrument.
    json doc = {{"instruments", {{"pluck", {{"wave", "triangle"}}}}},
                {"clips", json::parse(c.clips)}};
    EXPECT_FALSE(bank.Load(doc, "sounds.json"));
    const auto& errors = bank.errors();
    // One error must both contain the expected text and start with the source name given to Load;
    // rfind with position 0 is a prefix test. Other errors may stand beside it.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      return e.find(c.expected) != std::string::npos && e.rfind("sounds.json: ", 0) == 0;
    })) << (errors.empty() ? "no error" : errors.front());
    EXPECT_FALSE(bank.clips().count("A")) << "a broken clip is not rendered";
  }
}

// A note still ringing at the loop point must be heard under the start of the next pass;
// cutting it off clicks every time the music wraps.
TEST(SoundGenTest, LoopSeamIsAsSmoothAsTheInside) {
  SoundBank bank;
  // At 60 beats a minute the note starts at 1.5 s and ends at 2 s, exactly on the loop point. Its
  // whole 0.5 s release therefore falls past the end and has to wrap round to the start.
  ASSERT_TRUE(bank.Load(json::parse(R"({
    "instruments": {"tone": {"wave": "sine", "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.8, "release": 0.5}}},
    "clips": {"Loop": {"loop": true, "tempo": 60, "beats": 2, "peak": 0.9,
                       "tracks": [{"instrument": "tone", "notes": "r:1.5 A4:0.5", "legato": 1}],
                       "reverb": {"room": 0.8, "damp": 0.3, "mix": 0.4}}}
  })"),
                        "t.json"));
  const std::vector<float> s = bank.Render("Loop");
  ASSERT_EQ(s.size(), 2u * 44100);
  // The largest step between neighbouring samples is the yardstick: the jump from the last sample
  // back to the first may not exceed it.
  float inside = 0;
  for (size_t i = 1; i < s.size(); ++i) inside = std::max(inside, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), inside);
  float start = 0;
  // 2205 samples are the first 50 ms. The track opens with a rest, so any sound there can only
  // have come over the seam.
  for (size_t i = 0; i < 2205; ++i) start = std::max(start, std::abs(s[i]));
  EXPECT_GT(start, 0.05f) << "the release and room from the end carry over the seam";
}

TEST(SoundGenTest, LoudLayersAreNormalisedToThePeakWithoutClipping) {
  SoundBank bank;
  // Two layers at gain 5 add up far above full scale, so the peak of 0.7 can only come from
  // scaling the mix down.
  ASSERT_TRUE(bank.Load(json::parse(R"({"clips": {"Loud": {"peak": 0.7, "voices": [
    {"wave": "square", "freq": 200, "length": 0.2, "gain": 5},
    {"wave": "noise", "length": 0.2, "gain": 5}]}}})"),
                        "t.json"));
  const std::vector<float> s = bank.Render("Loud");
  ASSERT_FALSE(s.empty());
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  EXPECT_NEAR(peak, 0.7f, 1e-4);
  EXPECT_LT(std::abs(s.back()), 0.01f) << "one-shots fade to silence, no click at the end";
}

// The game asks for these by name; a missing one would play nothing.
TEST(SoundGenTest, TheGamesSoundFileHasEveryClipAndLoopsOfEightToSixteenSeconds) {
  SoundBank bank;
  ASSERT_TRUE(bank.LoadFile(FLINTVALE_SOUND_FILE))
      << (bank.errors().empty() ? "" : bank.errors().front());
  const char* names[] = {
      "Active",         "UnActive",   "Click",    "ClickObj",      "Upgrade",  "Upgrade2",
      "AddVitality",    "Eat",        "Harvest",  "Pot",           "Formula",  "Altar",
      "Task",           "Rope",       "Fork",     "SeedSeekerNPC", "GuideNPC", "Bag",
      "Meat",           "Stone",      "Wood",     "Creel",         "Planter",  "SeedSeeker",
      "SeekerVitality", "Woodcutter", "Miner",    "Boar",          "Deer",     "Rabbit",
      "Goat",           "Chicken",    "Music0",   "Music1",        "Music2",   "Music3",
      "Music4",         "MusicMain",  "MusicHunt"};
  // EXPECT and not ASSERT, so one run names every missing clip.
  for (const char* name : names) EXPECT_TRUE(bank.clips().count(name)) << name;
  // Goes through the bank and not the list above, so a Music clip added later is held to the same
  // length.
  for (const auto& [name, clip] : bank.clips()) {
    if (name.rfind("Music", 0) != 0) continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(clip.loop);
    // A set duration wins over the beats; otherwise 16 beats at 120 a minute give 16 * 60 / 120 =
    // 8 s, which is just long enough.
    const double seconds = clip.duration > 0 ? clip.duration : clip.beats * 60 / clip.tempo;
    EXPECT_GE(seconds, 8.0);
    EXPECT_LE(seconds, 16.0);
  }
}

}  // namespace
