/*
 * Checks sound loading, playback state and volumes without anything being heard. Fixture clips are
 * written to a private folder and SDL's dummy driver takes the output, while Engine::Step moves
 * play time on, so durations are checked without waiting. What was started is read from Audio's
 * history, which tests share as global state; the fixture therefore resets the engine and reopens
 * audio before each test. The last two tests change the driver through the environment and put it
 * back before they finish.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/WavFile.h"

using namespace fv;

namespace {

// A quiet 440 Hz mono clip of the given length, in the folder the game loads sounds from.
void WriteClip(const std::string& name, double seconds) {
  const std::string folder = Paths::GeneratedAudio();
  std::filesystem::create_directories(folder);
  // One sample per tick of the 44100 Hz rate: 0.5 seconds gives 22050 samples.
  std::vector<int16_t> samples(size_t(seconds * 44100));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = int16_t(1000 * std::sin(double(i) * 2 * 3.14159265 * 440 / 44100));
  test::WriteWav(folder + "/" + name + ".wav", 44100, 1, samples);
}

// Sounds load from a private build folder, so fixtures never mix with generated clips.
class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    root_ = std::filesystem::temp_directory_path() /
            ("flintvale_audio_test_" + std::to_string(getpid()));
    setenv("FLINTVALE_BUILD_DIR", root_.c_str(), 1);
    // Tests are never heard, and the null device behaves the same on every machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Comes after the setenv calls because WriteClip asks Paths for the folder, which must already
    // be the private one.
    WriteClip("HalfSecond", 0.5);
    WriteClip("Tick", 0.1);
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root_); }
  // The device is closed and opened again so that each test starts from a new Init, even after a
  // test that left audio shut down or failing. The result is not checked here; the first test
  // asserts that a device is there.
  void SetUp() override {
    Engine::Reset();
    Audio::Shutdown();
    Audio::Init();
  }
  void TearDown() override {
    Engine::Reset();
    Audio::Shutdown();
  }
  // `clip` may be null: the missing-clip test passes on what a failed Load returned.
  AudioSource* MakeSource(AudioClip* clip) {
    auto* source = SceneManager::CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    return source;
  }
  static inline std::filesystem::path root_;
};

TEST_F(AudioTest, DummyDriverCountsAsADeviceAndSoundsReachTheMixer) {
  ASSERT_TRUE(Audio::hasDevice());
  AudioClip* clip = AudioClip::Load("Audio/Tick");
  ASSERT_NE(clip, nullptr);
  EXPECT_NE(clip->chunk(), nullptr);
  // Start returns an id for the sound, and 0 would mean that none was started.
  EXPECT_NE(Audio::Start(clip, 1, false), 0u);
}

TEST_F(AudioTest, ClipLoadsByFolderOrBareNameFromOneCacheEntry) {
  AudioClip* clip = AudioClip::Load("Audio/HalfSecond");
  ASSERT_NE(clip, nullptr);
  // Compares pointers, not contents: both spellings must lead to the same clip object, whose name
  // has no folder.
  EXPECT_EQ(clip, AudioClip::Load("HalfSecond"));
  EXPECT_EQ(clip->name(), "HalfSecond");
  EXPECT_NEAR(clip->length(), 0.5, 1e-3);
}

// The browser page ships its sounds as Ogg Vorbis. Their length comes from the stream's own
// pages, so a source is timed right with or without a device, and the mixer decodes them; a file
// that only bears the name is refused once, with the reason.
TEST_F(AudioTest, OggClipsAreTimedFromTheirPagesAndReachTheMixer) {
  const std::string folder = Paths::GeneratedAudio();
  // Tests run from the source tree.
  std::filesystem::copy_file("tests/platform/audio/data/Chirp.ogg", folder + "/Chirp.ogg",
                             std::filesystem::copy_options::overwrite_existing);
  AudioClip* clip = AudioClip::Load("Chirp");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.75, 1e-3);
  EXPECT_NE(clip->chunk(), nullptr);
  AudioSource* source = MakeSource(clip);
  source->Play();
  // The clip lasts 0.75 seconds, so the source is still playing at 0.5 and has ended by 1.0.
  Engine::Step(0.5);
  EXPECT_TRUE(source->isPlaying());
  Engine::Step(0.5);
  EXPECT_FALSE(source->isPlaying());

  // Begins with the real Ogg page marker, so looking at the first four bytes alone would not be
  // enough to refuse it.
  std::ofstream(folder + "/Forged.ogg") << "OggS but nothing of a sound";
  Log::StartCapture();
  EXPECT_EQ(AudioClip::Load("Forged"), nullptr);
  // The second try must fail as well, but without a second warning.
  EXPECT_EQ(AudioClip::Load("Forged"), nullptr);
  int warnings = 0;
  for (const LogLine& line : Log::Captured())
    if (line.text.find("Forged.ogg") != std::string::npos &&
        line.text.find("not an Ogg Vorbis stream") != std::string::npos)
      ++warnings;
  Log::StopCapture();
  EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, MissingClipPlaysNothingAndIsLoggedOnce) {
  Log::StartCapture();
  EXPECT_EQ(AudioClip::Load("Audio/NoSuchSound"), nullptr);
  EXPECT_EQ(AudioClip::Load("Audio/NoSuchSound"), nullptr);
  // The bare name is the third request for the same missing sound and still adds no warning. The
  // source gets a null clip, and the calls below must all accept null and leave no trace in the
  // history.
  AudioSource* source = MakeSource(AudioClip::Load("NoSuchSound"));
  source->Play();
  source->PlayOneShot(nullptr);
  Audio::PlayClipAtPoint(nullptr, {}, 1);
  int warnings = 0;
  for (const LogLine& line : Log::Captured())
    if (line.level == LogLevel::Warning && line.text.find("NoSuchSound") != std::string::npos)
      ++warnings;
  Log::StopCapture();
  EXPECT_EQ(warnings, 1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Audio::History().empty());
}

TEST_F(AudioTest, SourceStateFollowsPlayPauseUnPauseStopAndTheClipLength) {
  AudioSource* source = MakeSource(AudioClip::Load("HalfSecond"));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Engine::Step(0.2);
  EXPECT_NEAR(source->time(), 0.2, 1e-6);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Engine::Step(1.0);
  EXPECT_NEAR(source->time(), 0.2, 1e-6) << "a paused source holds its position";

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Engine::Step(0.2);
  EXPECT_TRUE(source->isPlaying());
  // Play time is now 0.2 + 0.2 + 0.2 = 0.6 seconds, past the clip's 0.5. The second spent paused
  // is not part of it.
  Engine::Step(0.2);
  EXPECT_FALSE(source->isPlaying()) << "ends after 0.5 s of play, not 0.5 s of clock";

  source->UnPause();
  EXPECT_FALSE(source->isPlaying()) << "UnPause without Pause starts nothing";
  source->Play();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  source->UnPause();
  EXPECT_FALSE(source->isPlaying()) << "Stop forgets the paused position";
  // The two calls to Play. Resuming with UnPause goes on with the same sound and is not counted as
  // another.
  EXPECT_EQ(Audio::CountPlayed("HalfSecond"), 2);
}

TEST_F(AudioTest, LoopKeepsPlayingAndWrapsItsTime) {
  AudioSource* source = MakeSource(AudioClip::Load("HalfSecond"));
  source->SetLoop(true);
  source->Play();
  Engine::Step(0.3);
  Engine::Step(0.3);
  EXPECT_TRUE(source->isPlaying());
  // After 0.6 seconds of a 0.5 second loop the position is 0.6 - 0.5 = 0.1.
  EXPECT_NEAR(source->time(), 0.1, 1e-6);
  ASSERT_FALSE(Audio::History().empty());
  EXPECT_TRUE(Audio::History().back().loop);
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEveryEnableAndDisablingStops) {
  AudioClip* clip = AudioClip::Load("HalfSecond");
  SceneManager::Register("Room", [clip](Scene& scene) {
    auto* source = scene.CreateObject("Music")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(true);
    // Music never sets the flag, so its start below shows that play on awake is on by default.
    // Quiet has to turn it off here, while the scene is still being built.
    scene.CreateObject("Quiet")->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  });
  SceneManager::LoadScene("Room");
  auto* music = SceneManager::Find("Music")->GetComponent<AudioSource>();
  auto* quiet = SceneManager::Find("Quiet")->GetComponent<AudioSource>();
  // Giving a clip to a source that is already awake must not start it either.
  quiet->SetClip(clip);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());

  music->gameObject()->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  music->gameObject()->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  // One start from loading the scene and one from switching the object back on.
  EXPECT_EQ(Audio::CountPlayed("HalfSecond"), 2);
}

TEST_F(AudioTest, VolumesAreClampedAndOneShotsScaleBySourceVolume) {
  AudioClip* tick = AudioClip::Load("Tick");
  AudioSource* source = MakeSource(AudioClip::Load("HalfSecond"));
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetVolume(-0.5f);
  EXPECT_EQ(source->volume(), 0.0f);

  source->SetVolume(0.5f);
  source->Play();
  // The one-shot's scale is multiplied by the source's volume: 0.5 * 0.5 = 0.25, seen in h[1].
  source->PlayOneShot(tick, 0.5f);
  // The point has no effect on the recorded volume, which stays 0.3. The next call asks for 2.0
  // and is clamped to 1.
  Audio::PlayClipAtPoint(tick, {3, 4, 0}, 0.3f);
  Audio::PlayClipAtPoint(tick, {}, 2.0f);
  const auto& h = Audio::History();
  // Play, PlayOneShot and PlayClipAtPoint each leave one entry, oldest first, so the indexes below
  // follow the order of the calls.
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(h[0].clip, "HalfSecond");
  EXPECT_FLOAT_EQ(h[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(h[1].volume, 0.25f);
  EXPECT_FLOAT_EQ(h[2].volume, 0.3f);
  EXPECT_FLOAT_EQ(h[3].volume, 1.0f);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, HistoryKeepsOnlyTheMostRecentSounds) {
  AudioClip* tick = AudioClip::Load("Tick");
  AudioClip* half = AudioClip::Load("HalfSecond");
  // Ten more than the history holds. HalfSecond then comes last, so finding it at the back of a
  // history of unchanged length shows that the oldest entries are the ones dropped.
  for (size_t i = 0; i < Audio::kHistoryLength + 10; ++i) Audio::PlayClipAtPoint(tick, {}, 1);
  Audio::PlayClipAtPoint(half, {}, 1);
  EXPECT_EQ(Audio::History().size(), Audio::kHistoryLength);
  EXPECT_EQ(Audio::History().back().clip, "HalfSecond");
}

TEST_F(AudioTest, FailingDeviceWarnsOnceAndTheGameRunsSilently) {
  // SetUp has already opened the dummy device; it must be closed so that Init really tries the
  // driver named below.
  Audio::Shutdown();
  // Copied into a string because the pointer SDL_getenv returns may not outlive the change to the
  // variable.
  const std::string previous = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::StartCapture();
  EXPECT_FALSE(Audio::Init());
  // The second attempt fails again but must stay silent: the count below takes in warnings of any
  // kind and allows one.
  EXPECT_FALSE(Audio::Init());
  int warnings = 0;
  for (const LogLine& line : Log::Captured()) warnings += line.level == LogLevel::Warning;
  Log::StopCapture();
  // The variable belongs to the whole process, and the next test's SetUp opens audio with whatever
  // it holds.
  SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  EXPECT_EQ(warnings, 1);

  AudioSource* source = MakeSource(AudioClip::Load("HalfSecond"));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 0.6 seconds passes the clip's 0.5. Without a device no mixer can report the end, so the source
  // has to work it out from the clip's length.
  Engine::Step(0.6);
  EXPECT_FALSE(source->isPlaying()) << "timed by the clip even with nothing heard";
  EXPECT_EQ(Audio::CountPlayed("HalfSecond"), 1);
}

TEST_F(AudioTest, MachineWithoutASoundCardGetsOnlyOurWarning) {
  // Forcing ALSA on a machine with no card makes it complain about its configuration; on one
  // with a card it simply opens. Either way none of ALSA's own lines reach the terminal.
  Audio::Shutdown();
  const std::string previous = SDL_getenv("SDL_AUDIODRIVER") ? SDL_getenv("SDL_AUDIODRIVER") : "";
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  // SDL's ALSA driver takes its device name from AUDIODEV, so this asks for a card that does not
  // exist.
  setenv("AUDIODEV", "flintvale-no-such-card", 1);
  ::testing::internal::CaptureStderr();
  // The result is left unchecked, since opening and failing are both allowed here; only what lands
  // on stderr matters.
  Audio::Init();
  const std::string err = ::testing::internal::GetCapturedStderr();
  unsetenv("AUDIODEV");
  SDL_setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  // Closes whatever was opened under the ALSA setting, now that the environment is back as it was.
  Audio::Shutdown();
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

}  // namespace
