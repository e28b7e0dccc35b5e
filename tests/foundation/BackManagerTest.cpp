/*
 * Checks that BackManager keeps effects and music under separate switches, and that one piece of
 * music plays at a time. The "Sound" and "Music" switches are stored before Build() creates the
 * service. Effects are then judged by the play history of fv::Audio, and music by whether each
 * source is playing.
 */
#include <gtest/gtest.h>

#include "foundation/BackManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "support/GameFixture.h"

using namespace flint;

namespace {

class BackManagerTest : public flint::testing::GameFixture {
 protected:
  void Build() {
    Load([&](fv::Scene& s) { audio = BuildAudioService(s, 2, &main); });
    Frame();
  }
  BackManager* audio = nullptr;
  fv::AudioSource* main = nullptr;
};

TEST_F(BackManagerTest, SoundOffSilencesEffectsButNotMusic) {
  fv::Store::SetInt("Sound", 0);
  Build();
  audio->PlaySound("Harvest");
  audio->Play2DSound("Click");
  EXPECT_EQ(fv::Audio::CountPlayed("Harvest") + fv::Audio::CountPlayed("Click"), 0);
  // Nothing was asked for after Build(), so area 0 is the music that starts by itself.
  EXPECT_TRUE(audio->audioList[0]->isPlaying());
}

TEST_F(BackManagerTest, MusicOffPausesEverySourceAndAreaMusicStaysOff) {
  fv::Store::SetInt("Music", 0);
  Build();
  EXPECT_FALSE(audio->isPlayBGM);
  for (fv::AudioSource* src : audio->audioList) EXPECT_FALSE(src->isPlaying());
  audio->PlayBGM(1);
  EXPECT_FALSE(audio->audioList[1]->isPlaying());
  audio->Play2DSound("Click");
  // Must be an assertion that stops the test, because back() on an empty history is undefined.
  ASSERT_EQ(fv::Audio::CountPlayed("Click"), 1);
  EXPECT_FLOAT_EQ(fv::Audio::History().back().volume, 1.0f)
      << "effects stay audible with music off";
}

TEST_F(BackManagerTest, OnlyTheShownAreasMusicPlaysAndUnknownSoundsPlayNothing) {
  Build();
  audio->PlayBGM(1);
  EXPECT_FALSE(audio->audioList[0]->isPlaying());
  EXPECT_TRUE(audio->audioList[1]->isPlaying());
  audio->PlaySound("NoSuchSound");
  EXPECT_EQ(fv::Audio::CountPlayed("NoSuchSound"), 0);
  EXPECT_TRUE(fv::Log::CapturedContains(fv::LogLevel::Warning, "NoSuchSound"));
}

TEST_F(BackManagerTest, AGamesMusicTakesOverFollowsTheMusicSwitchAndHandsBackToTheArea) {
  Build();
  // This source is not in audioList, so the loops over the areas do not cover it and it is checked
  // separately.
  auto* hunt = audio->gameObject()->AddComponent<fv::AudioSource>();
  hunt->SetClip(fv::AudioClip::Load("Audio/MusicHunt"));
  hunt->SetLoop(true);
  audio->PlayBGM(1);
  audio->PlayGameMusic(hunt);
  EXPECT_TRUE(hunt->isPlaying());
  for (fv::AudioSource* src : audio->audioList) EXPECT_FALSE(src->isPlaying());
  audio->PauseAudio();
  EXPECT_FALSE(hunt->isPlaying()) << "music switched off during the game";
  audio->PlayAudio();
  EXPECT_TRUE(hunt->isPlaying());
  EXPECT_FALSE(audio->audioList[0]->isPlaying()) << "the areas stay quiet under the game";
  // An area change during the game starts nothing. EndGameMusic() goes by its own argument, so
  // area 1 plays afterwards and not area 0.
  audio->PlayBGM(0);
  EXPECT_FALSE(audio->audioList[0]->isPlaying());
  audio->EndGameMusic(1);
  EXPECT_FALSE(hunt->isPlaying());
  EXPECT_TRUE(audio->audioList[1]->isPlaying());
  EXPECT_FALSE(audio->audioList[0]->isPlaying());

  // With music off, a game's music does not start at all.
  audio->PauseAudio();
  // Music is already paused here, so the game's source must stay silent from the start.
  audio->PlayGameMusic(hunt);
  EXPECT_FALSE(hunt->isPlaying());
}

}  // namespace
