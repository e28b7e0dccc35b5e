/*
 * Checks the order, timing and thread of the events a simulated ad network reports. A test picks a
 * mode, hooks a Recorder to an ad's callbacks, loads, lets time pass and shows the ad, which puts
 * an AdCard into the scene until it closes. Headless, time moves only when the engine runs frames;
 * in a window the network follows the real clock. Callbacks arrive on the network's own thread in
 * both cases, so whatever they touch is locked or atomic.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/AdCard.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

using namespace fv;

namespace {

// What the network reported, and from which thread, as the game's queue would see it.
struct Recorder {
  // Guards both vectors: the network's thread appends while the test's thread reads.
  std::mutex lock;
  std::vector<std::string> events;
  std::vector<std::thread::id> threads;

  std::function<void()> Note(const std::string& name) {
    // The callback holds a pointer to this recorder, so the tests declare the recorder before the
    // ad. The name is copied, since the caller's string may be gone by the time the event comes.
    return [this, name] {
      std::lock_guard guard(lock);
      events.push_back(name);
      threads.push_back(std::this_thread::get_id());
    };
  }
  std::vector<std::string> Events() {
    // Returns a copy made under the lock, so comparisons never run over a vector that is still
    // growing.
    std::lock_guard guard(lock);
    return events;
  }
};

class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    SceneManager::Register("T", [](Scene&) {});
    SceneManager::LoadScene("T");
  }
  void TearDown() override {
    // The settings are global, so the defaults are put back once the engine and its scene are
    // gone.
    Engine::Reset();
    AdSettings::Set(AdSettings{});
  }
  SimulatedAdNetwork& Use(const std::string& mode, bool headless = true) {
    // The parse result is dereferenced without a check, so only modes that parse may be passed.
    // The headless flag selects the virtual clock and a simulated viewer in place of a person.
    AdSettings::Set(*AdSettings::Parse(mode, headless));
    return static_cast<SimulatedAdNetwork&>(AdNetwork::Current());
  }
  std::shared_ptr<RewardedAd> Rewarded(Recorder& r) {
    auto ad = AdNetwork::Current().CreateRewardedAd("unit");
    ad->OnAdLoaded = r.Note("loaded");
    // This callback receives an error text, which is dropped here so that a failure is recorded
    // like the other events.
    ad->OnAdFailedToLoad = [note = r.Note("failed")](const std::string&) { note(); };
    ad->OnAdOpening = r.Note("opening");
    ad->OnUserEarnedReward = r.Note("earned");
    ad->OnAdClosed = r.Note("closed");
    return ad;
  }
  // A rewarded ad loaded and then shown.
  std::shared_ptr<RewardedAd> Shown(Recorder& r) {
    auto ad = Rewarded(r);
    ad->LoadAd();
    // A load takes one second, so 1.1 s makes sure the ad is ready before Show.
    Engine::Run(1.1);
    ad->Show();
    return ad;
  }
  static AdCard* Card() {
    // Gives null when no card is in the scene, which is how the tests tell that an ad has closed.
    GameObject* go = SceneManager::Find("AdCard");
    return go ? go->GetComponent<AdCard>() : nullptr;
  }
};

TEST_F(SimulatedAdNetworkTest, ModesParseAndNothingElseDoes) {
  EXPECT_FALSE(AdSettings::Parse("sim", true)->advertisingOff);
  EXPECT_EQ(AdSettings::Parse("", true)->viewer, AdViewer::WatchToEnd);
  EXPECT_EQ(AdSettings::Parse("sim", false)->viewer, AdViewer::Person);
  EXPECT_FALSE(AdSettings::Parse("sim", false)->virtualClock);
  EXPECT_TRUE(AdSettings::Parse("off", true)->advertisingOff);
  EXPECT_EQ(AdSettings::Parse("skip", false)->viewer, AdViewer::CloseEarly);
  EXPECT_EQ(AdSettings::Parse("fail:3", true)->failFirstLoads, 3);
  // The count after "fail:" must be a complete, non-negative number, and mode names are
  // case-sensitive.
  for (const char* bad : {"fail:", "fail:-1", "fail:3x", "sometimes", "SIM"})
    EXPECT_FALSE(AdSettings::Parse(bad, true)) << bad;
}

TEST_F(SimulatedAdNetworkTest, HeadlessALoadIsReportedFromTheNetworksThreadAfterOneVirtualSecond) {
  Use("sim");
  Recorder r;
  auto ad = Rewarded(r);
  ad->LoadAd();
  // 0.95 s and then 0.1 s more bracket the one-second load from both sides.
  Engine::Run(0.95);
  EXPECT_TRUE(r.Events().empty());
  EXPECT_FALSE(ad->IsLoaded());
  Engine::Run(0.1);
  ASSERT_EQ(r.Events(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_NE(r.threads[0], std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, TheFirstNLoadsFailThenTheyLoad) {
  Use("fail:2");
  Recorder r;
  std::vector<std::shared_ptr<RewardedAd>> ads;
  for (int i = 0; i < 3; ++i) {
    // Each round uses a new ad, so the two failures are counted across the network and not for
    // each handle.
    ads.push_back(Rewarded(r));
    ads.back()->LoadAd();
    Engine::Run(1.1);
  }
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"failed", "failed", "loaded"}));
}

TEST_F(SimulatedAdNetworkTest, AWatchedCardReportsOpeningEarnedClosedInOrder) {
  Use("sim");
  Recorder r;
  auto ad = Shown(r);
  EXPECT_FALSE(ad->IsLoaded()) << "an advertisement shows once";
  ASSERT_NE(Card(), nullptr);
  // Headless, what the game does mid-frame reaches the network's thread at the next frame's
  // start, however long this one takes, so every run sees its events at the same frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(r.Events(), std::vector<std::string>{"loaded"});
  Engine::Step(Engine::kHeadlessFrameSeconds);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening"}));
  // Stops 0.1 s before the countdown ends, then crosses it by 0.1 s, so the reward can come
  // neither early nor late. The close follows by itself after the viewer's delay.
  Engine::Run(AdCard::kRewardedSeconds - 0.1);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening"}));
  Engine::Run(0.2);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "earned"}));
  Engine::Run(AdCard::kViewerCloseSeconds);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "earned", "closed"}));
  EXPECT_EQ(Card(), nullptr);
  for (std::thread::id id : r.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, ClosingBeforeTheCountdownEndsEarnsNothing) {
  AdSettings person = *AdSettings::Parse("sim", true);
  // Headless parsing gives a viewer who watches to the end. Setting a person by hand keeps the
  // virtual clock but leaves the card open until the test closes it.
  person.viewer = AdViewer::Person;
  AdSettings::Set(person);
  Recorder r;
  auto ad = Shown(r);
  Engine::Run(2);
  ASSERT_NE(Card(), nullptr);
  Card()->Close();
  Engine::Run(0.1);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, ASkippingViewerClosesEarlyWithoutTheReward) {
  Use("skip");
  Recorder r;
  auto ad = Shown(r);
  // Runs past the whole countdown, so the missing reward is not merely one that has yet to come.
  Engine::Run(AdCard::kRewardedSeconds + 2);
  EXPECT_EQ(r.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, ADestroyedHandleReportsNothingMore) {
  Use("sim");
  Recorder r;
  auto ad = Rewarded(r);
  ad->LoadAd();
  // Destroyed while the load is still pending. Two seconds is twice the load time, so a late
  // report would have been recorded.
  ad->Destroy();
  Engine::Run(2);
  EXPECT_TRUE(r.Events().empty());
  EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(SimulatedAdNetworkTest, InAWindowEventsFollowTheRealClockOnTheirOwnThread) {
  Use("sim", false);
  Recorder r;
  auto ad = Rewarded(r);
  // Taken before LoadAd, so the measured wait covers the whole load and cannot come out short
  // because of a slow start. The polling below gives up after five seconds, so a network that
  // stays silent fails the test instead of hanging it.
  const auto start = std::chrono::steady_clock::now();
  ad->LoadAd();
  // No frames run: the network keeps its own time.
  while (r.Events().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.Events(), std::vector<std::string>{"loaded"});
  EXPECT_GE(waited, SimulatedAdNetwork::kLoadSeconds - 0.01);
  EXPECT_NE(r.threads[0], std::this_thread::get_id());
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialLoadsShowsItsCardAndCloses) {
  Use("sim");
  // Atomic because the callbacks increment them on the network's thread while the test reads them
  // here.
  std::atomic<int> loaded = 0, closed = 0;
  auto ad = AdNetwork::Current().CreateInterstitialAd("unit");
  ad->OnAdLoaded = [&] { ++loaded; };
  ad->OnAdClosed = [&] { ++closed; };
  ad->LoadAd();
  Engine::Run(1.1);
  ASSERT_EQ(loaded, 1);
  ad->Show();
  ASSERT_NE(Card(), nullptr);
  EXPECT_FALSE(Card()->rewarded());
  // Covers the card's display time, the viewer's delay before closing and 0.1 s of margin.
  Engine::Run(AdCard::kInterstitialSeconds + AdCard::kViewerCloseSeconds + 0.1);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Card(), nullptr);
}

}  // namespace
