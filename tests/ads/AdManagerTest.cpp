/*
 * Checks the ad service frame by frame: how it loads, retries, shows and pays rewarded ads, shows
 * interstitials and runs actions queued from other threads. AdManagerTest builds the scene and
 * installs a Purse as the one module, so a payment goes through the module routing into counts the
 * tests read. Its own tests use the simulated network, where loads and ads take game time.
 * AdOutcomeTest puts a FakeNetwork underneath and fires each event by hand. Build must run before
 * `ads`, `button` or `spinner` is used, and the tests let a Frame pass after network events before
 * checking their effect.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads/AdBtnManager.h"
#include "ads/AdManager.h"
#include "ads/FailWait.h"
#include "foundation/BackManager.h"
#include "foundation/Modules.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rewards/TaskManager.h"
#include "scenes/ModuleList.h"
#include "support/GameFixture.h"
#include "ui/GameCamera.h"

using namespace flint;

namespace {

// The ad service kept across loads, a scene with one watch button, the audio service with two
// area sources, and in the game's modules' place one that counts what each purpose is paid.
// The watch task's step is checked by the scenarios, which have the task rows.
class AdManagerTest : public flint::testing::GameFixture {
 protected:
  // The installed module list points at `purse`, a member of this fixture, so the game's own
  // modules go back in before the fixture is destroyed. The settings are reset so that one test's
  // mode does not reach the next.
  void TearDown() override {
    Modules::Install(GameModuleList());
    GameFixture::TearDown();
    fv::AdSettings::Set(fv::AdSettings{});
  }
  // Pays by counting: the routing reaches it as it reaches the panels.
  struct Purse : GameModule {
    const char* Name() const override { return "purse"; }
    // Claims each purpose in kAdTypeNames, so a payment for any of them is routed here.
    std::vector<std::string> AdPurposes() const override {
      return {kAdTypeNames.begin(), kAdTypeNames.end()};
    }
    void OnAdRewarded(const std::string& purpose) override {
      // Turns the name back into its index in kAdTypeNames, the same index Paid gets by casting an
      // AdType. A name outside the table counts nowhere.
      for (int i = 0; i < kAdTypeCount; ++i)
        if (purpose == kAdTypeNames[static_cast<size_t>(i)]) ++paid[i];
    }
    int paid[kAdTypeCount] = {};
  };

  // `mode` as on the command line, headless.
  void Build(const std::string& mode = "sim") {
    // Set before the load, so an AdManager created there finds the mode in place. The parse result
    // is dereferenced unchecked: `mode` must be one that Parse accepts.
    fv::AdSettings::Set(*fv::AdSettings::Parse(mode, true));
    Load([&](fv::Scene& s) {
      fv::GameObject* cam = s.CreateObject("Main Camera");
      cam->SetTag("MainCamera");
      cam->AddComponent<fv::Camera>();
      camera = cam->AddComponent<GameCamera>();
      fv::AudioSource* main = nullptr;
      audio = BuildAudioService(s, 2, &main);
      fv::GameObject* m = s.CreateObject("Managers");
      m->AddComponent<TaskManager>();
      m->AddComponent<AdBtnManager>();
      fv::GameObject* canvas = s.CreateObject<fv::RectTransform>("Canvas");
      canvas->AddComponent<fv::Canvas>();
      button = s.CreateObject<fv::RectTransform>("WatchButton", canvas->transform())
                   ->AddComponent<fv::Button>();
      // The spinner is kept as its object rather than its FailWait, because the tests read and set
      // whether the object is active.
      spinner = s.CreateObject<fv::RectTransform>("FailWait", button->transform())
                    ->AddComponent<FailWait>()
                    ->gameObject();
      // The service lives in the persistent scene and outlasts a load, so one is added only when
      // none has been flagged as present.
      if (!AdManager::isAlready) {
        fv::BuildBatch batch(fv::SceneManager::PersistentScene());
        fv::SceneManager::PersistentScene().CreateObject("AdManager")->AddComponent<AdManager>();
      }
    });
    ads = AdManager::Instance();
    // Starts the counts at zero for tests that call Build several times. The assignment keeps the
    // member's address, which is what Install is given.
    purse = Purse{};
    Modules::Install({&purse});
  }
  fv::SimulatedAdNetwork& Network() {
    // The cast is unchecked, so this, and UntilNextLoad which relies on it, fit only tests running
    // on the simulated network, not those on FakeNetwork.
    return static_cast<fv::SimulatedAdNetwork&>(fv::AdNetwork::Current());
  }
  static fv::AdCard* Card() {
    // Null when no card object exists, which the tests read as no ad on screen.
    fv::GameObject* go = fv::SceneManager::Find("AdCard");
    return go ? go->GetComponent<fv::AdCard>() : nullptr;
  }
  int Paid(AdType type) const { return purse.paid[static_cast<int>(type)]; }
  // Seconds until the next rewarded load starts, measured in frames.
  double UntilNextLoad(double limit) {
    const int before = Network().rewardedLoads();
    double waited = 0;
    // Without the limit a load that never starts would hang the test. Reaching it returns about
    // `limit`, far enough from the expected delays to fail the comparison.
    while (Network().rewardedLoads() == before && waited < limit) {
      Frame();
      waited += fv::Engine::kHeadlessFrameSeconds;
    }
    return waited;
  }

  AdManager* ads = nullptr;
  BackManager* audio = nullptr;
  GameCamera* camera = nullptr;
  fv::Button* button = nullptr;
  fv::GameObject* spinner = nullptr;
  Purse purse;
};

// A network whose events the test reports itself, each from a thread of its own, in any order.
class FakeRewardedAd : public fv::RewardedAd {
 public:
  // Does nothing: an ad counts as loaded only when the test sets `loaded`, and the event is fired
  // separately.
  void LoadAd() override {}
  // False again once shown, so one ad cannot be offered twice.
  bool IsLoaded() const override { return loaded && !shown; }
  void Show() override { shown = true; }
  void Destroy() override { destroyed = true; }
  bool loaded = false, shown = false, destroyed = false;
};

class FakeNetwork : public fv::AdNetwork {
 public:
  std::shared_ptr<fv::RewardedAd> CreateRewardedAd(const std::string&) override {
    // Sharing ownership here keeps a replaced ad alive, so a test can still fire its late events.
    // The size of `made` doubles as the number of rewarded ads asked for.
    made.push_back(std::make_shared<FakeRewardedAd>());
    return made.back();
  }
  std::shared_ptr<fv::InterstitialAd> CreateInterstitialAd(const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<fv::BannerView> CreateBannerView(const std::string&, fv::AdSize,
                                                   fv::AdPosition) override {
    return nullptr;
  }
  std::vector<std::shared_ptr<FakeRewardedAd>> made;
};

// Calls the slot from another thread, as a network's SDK does.
void FromNetwork(const std::function<void()>& slot) {
  // Joining at once means the slot has returned before the test goes on, so the call comes from a
  // foreign thread without running alongside the test's own checks.
  std::thread sdk(slot);
  sdk.join();
}

class AdOutcomeTest : public AdManagerTest {
 protected:
  void Build() {
    auto owned = std::make_unique<FakeNetwork>();
    // The plain pointer is taken before ownership moves to AdNetwork. The fake has to be in use
    // before the base Build creates the service, or the first ad would not land in `made`.
    net = owned.get();
    fv::AdNetwork::Use(std::move(owned));
    AdManagerTest::Build("sim");
    Frame();
  }
  // The current advertisement, loaded and reported so.
  FakeRewardedAd& Loaded() {
    // Refers to the ad itself, not to the vector's slot, so it stays valid when `made` grows with
    // the next request.
    FakeRewardedAd& ad = *net->made.back();
    // Set before the event, so IsLoaded already answers true when the load is handled.
    ad.loaded = true;
    FromNetwork(ad.OnAdLoaded);
    Frame();
    return ad;
  }
  FakeNetwork* net = nullptr;
};

TEST_F(AdOutcomeTest, TheRewardPaysOnceWhenEarnedAndClosedHaveBothArrivedInEitherOrder) {
  for (bool earnedFirst : {true, false}) {
    SCOPED_TRACE(earnedFirst ? "earned first" : "closed first");
    // Each order gets a fresh fixture. The test framework also calls SetUp before the body and
    // TearDown after it, so both have to bear repeated calls.
    SetUp();
    Build();
    FakeRewardedAd& ad = Loaded();
    ads->ShowRewardAd(AdType::OffLine);
    ASSERT_TRUE(ad.shown);
    FromNetwork(ad.OnAdOpening);
    FromNetwork(earnedFirst ? ad.OnUserEarnedReward : ad.OnAdClosed);
    Frame();
    // One event alone pays nothing, whichever it is.
    EXPECT_EQ(Paid(AdType::OffLine), 0);
    // Earned first leaves only the original ad. Closed first has already asked for the second, so
    // the reward then arrives from an ad that is no longer the current one and must still pay.
    EXPECT_EQ(net->made.size(), earnedFirst ? 1u : 2u) << "the next ad is asked for on the close";
    EXPECT_FALSE(ad.destroyed) << "a shown ad keeps its outcome after it is replaced";
    FromNetwork(earnedFirst ? ad.OnAdClosed : ad.OnUserEarnedReward);
    Frame();
    EXPECT_EQ(Paid(AdType::OffLine), 1);
    // A network that repeats itself pays nothing more.
    FromNetwork(ad.OnUserEarnedReward);
    FromNetwork(ad.OnAdClosed);
    Frame();
    EXPECT_EQ(Paid(AdType::OffLine), 1);
    EXPECT_EQ(ads->status, AdManager::kNoReward);
    TearDown();
  }
}

TEST_F(AdOutcomeTest, ANewRequestDestroysTheUnshownAdAndIgnoresWhatItReportsLater) {
  Build();
  FakeRewardedAd& old = *net->made.back();
  // The first ad came from Build and this request makes the second. Had the old ad's close below
  // been heeded, `made` would hold three.
  ads->RequestAndLoadRewardedAd();
  EXPECT_TRUE(old.destroyed);
  old.loaded = true;
  FromNetwork(old.OnAdLoaded);
  FromNetwork(old.OnUserEarnedReward);
  FromNetwork(old.OnAdClosed);
  Frame();
  EXPECT_FALSE(button->interactable()) << "the replaced ad's load enables nothing";
  EXPECT_EQ(net->made.size(), 2u) << "nor does its close ask for another";
  for (int p : purse.paid) EXPECT_EQ(p, 0);
}

TEST_F(AdOutcomeTest, ButtonsFollowReadinessAndGoBackToWaitingTheMomentTheNextAdIsAsked) {
  Build();
  EXPECT_FALSE(button->interactable());
  EXPECT_TRUE(spinner->activeSelf());
  FakeRewardedAd& ad = Loaded();
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(spinner->activeSelf());
  ads->ShowRewardAd(AdType::GroundUpgrade);
  FromNetwork(ad.OnAdClosed);
  Frame();
  EXPECT_FALSE(button->interactable()) << "a press now would show nothing";
  EXPECT_TRUE(spinner->activeSelf());
}

TEST_F(AdOutcomeTest, ALoadWhileTheLoadingSceneShowsKeepsTheRetryDelay) {
  Build();
  // Stands for two earlier failures. In an ordinary scene a successful load brings the count back
  // to 0, as the retry test shows.
  ads->requestCount = 2;
  fv::SceneManager::Register("Loading", [](fv::Scene&) {});
  fv::SceneManager::LoadScene("Loading");
  FakeRewardedAd& ad = *net->made.back();
  ad.loaded = true;
  FromNetwork(ad.OnAdLoaded);
  Frame();
  EXPECT_EQ(ads->requestCount, 2) << "a load in the loading scene does not reset the delay";
}

TEST_F(AdManagerTest, FailedLoadsRetryAfterFiveTenFifteenSecondsAndASuccessResetsTheDelay) {
  Build("fail:3");
  Frame();
  EXPECT_EQ(Network().rewardedLoads(), 1) << "the first ad is asked for before the first frame";
  // Each failure is reported one second after its request, then waits 5 × its count.
  for (double delay : {5.0, 10.0, 15.0}) {
    // With one second to report the failure, the three waits are 6, 11 and 16 seconds. The
    // tolerance covers measuring in whole frames.
    EXPECT_NEAR(UntilNextLoad(400), fv::SimulatedAdNetwork::kLoadSeconds + delay, 0.05);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(spinner->activeSelf());
  }
  // The fourth load succeeds after one second; the extra tenth lets its effect reach the button.
  Run(1.1);
  EXPECT_EQ(ads->requestCount, 0);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(spinner->activeSelf());

  Network().FailNextLoads(1);
  ads->RequestAndLoadRewardedAd();
  // A count that had not been reset would make this the fourth failure and wait 5 × 4 = 20 seconds
  // instead of 5.
  EXPECT_NEAR(UntilNextLoad(400), fv::SimulatedAdNetwork::kLoadSeconds + 5.0, 0.05);
}

TEST_F(AdManagerTest, TheRetryDelayStopsGrowingAtThreeHundredSeconds) {
  Build("fail:2");
  // One below the cap: the first failure reaches it, giving 5 × 60 = 300 seconds. The second would
  // give 305 if the count went on growing.
  ads->requestCount = AdManager::kMaxRequestCount - 1;
  Frame();
  EXPECT_NEAR(UntilNextLoad(400), 1 + 300.0, 0.05);
  EXPECT_NEAR(UntilNextLoad(400), 1 + 300.0, 0.05);
  EXPECT_EQ(ads->requestCount, AdManager::kMaxRequestCount);
}

// Watched or closed early, with music on or off: what each outcome pays and what it restores.
TEST_F(AdManagerTest, AShownAdPaysOnlyWhenWatchedAndAlwaysAsksForTheNext) {
  struct Case {
    const char* mode;
    int music;
    int paid;
  };
  for (const Case& c : {Case{"sim", 1, 1}, Case{"sim", 0, 1}, Case{"skip", 1, 0}}) {
    SCOPED_TRACE(std::string(c.mode) + " music " + std::to_string(c.music));
    SetUp();
    // Stored before Build, so the scene comes up with the music setting already in place.
    fv::Store::SetInt("Music", c.music);
    Build(c.mode);
    Run(1.1);
    // Puts the view on the second area, so that after the ad source 1 should play and source 0
    // stay silent.
    camera->currentIndex = 1;
    ASSERT_TRUE(ads->AdIsLoaded());
    ads->ShowRewardAd(AdType::BoxReward);  // as a panel asks
    ASSERT_NE(Card(), nullptr);
    Run(0.1);
    EXPECT_FALSE(audio->isPlayBGM) << "music pauses while the ad shows";
    // Taken while the ad is still up, so the one extra load counted later is the request that
    // follows its close.
    const int loads = Network().rewardedLoads();
    Run(fv::AdCard::kRewardedSeconds + 2);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(Paid(AdType::BoxReward), c.paid);
    EXPECT_EQ(ads->status, AdManager::kNoReward) << "the outcome is forgotten once routed";
    EXPECT_EQ(audio->isPlayBGM, c.music == 1);
    if (c.music == 1) {
      EXPECT_FALSE(audio->audioList[0]->isPlaying()) << "only the area on screen plays";
      EXPECT_TRUE(audio->audioList[1]->isPlaying());
    }
    EXPECT_EQ(Network().rewardedLoads(), loads + 1) << "the next ad is asked for";
    Run(10);
    EXPECT_EQ(Paid(AdType::BoxReward), c.paid) << "paid once";
    TearDown();
  }
}

TEST_F(AdManagerTest, AskingWhileNothingIsLoadedShowsAndPaysNothing) {
  Build("fail:1");
  Frame();
  ads->ShowRewardAd(AdType::BoxReward);
  // Waits longer than a whole ad lasts, to show that the ask is dropped rather than kept until
  // something loads.
  Run(fv::AdCard::kRewardedSeconds + 2);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(Paid(AdType::BoxReward), 0);
}

TEST_F(AdManagerTest, WithAdvertisingOffAPurposeIsPaidInTheNextFrameWithoutAnAd) {
  Build("off");
  Run(2);
  EXPECT_TRUE(button->interactable()) << "the buttons stay as laid out";
  ads->ShowRewardAd(AdType::BoxReward);
  ads->ShowRewardAd(AdType::OffLine);
  EXPECT_EQ(Paid(AdType::BoxReward), 0);
  Frame();
  EXPECT_EQ(Paid(AdType::BoxReward), 1);
  EXPECT_EQ(Paid(AdType::OffLine), 1) << "two quick asks pay each its own purpose";
  ads->ShowInterstitialAd();
  Run(2);
  EXPECT_EQ(Card(), nullptr) << "no interstitial either";
  spinner->SetActive(true);
  // Checked with no Frame in between: the spinner must already be off again when SetActive
  // returns.
  EXPECT_FALSE(spinner->activeSelf()) << "a spinner never shows";
}

TEST_F(AdManagerTest, TheQueueRunsOtherThreadsActionsNextFrameInOrderAndDelaysOnGameTime) {
  Build();
  Frame();
  std::vector<int> ran;
  std::thread other([&] {
    // `i` is captured by value because the actions run after this loop has ended. They run inside
    // Frame on the test's thread, so `ran` needs no lock.
    for (int i = 0; i < 3; ++i)
      ads->QueueOnMainThread([&ran, i](const std::any&) { ran.push_back(i); }, {});
  });
  other.join();
  EXPECT_TRUE(ran.empty());
  Frame();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

  const double queued = fv::Time::time();
  double at = 0;
  ads->QueueOnMainThread([&](const std::any&) { at = fv::Time::time(); }, {}, 2.0f);
  bool nestedRan = false;
  ads->QueueOnMainThread(
      [&](const std::any&) {
        ads->QueueOnMainThread([&](const std::any&) { nestedRan = true; }, {});
      },
      {});
  Frame();
  EXPECT_FALSE(nestedRan) << "queued by an action: a later frame";
  Frame();
  EXPECT_TRUE(nestedRan);
  Run(2.1);
  EXPECT_GE(at - queued, 2.0);
  // The action must run in the first frame at or after two seconds, so it may be late by at most
  // one frame; the tiny extra absorbs rounding.
  EXPECT_LT(at - queued, 2.0 + fv::Engine::kHeadlessFrameSeconds + 1e-9);
}

TEST_F(AdManagerTest, AnInterstitialShowsOnceLoadedAndEveryThirdReadyCountShowsOne) {
  Build();
  Run(1.1);
  ads->ShowInterstitialAd();
  // The interstitial is loaded only when asked for, so the card appears after the one-second load.
  Run(1.1);
  ASSERT_NE(Card(), nullptr);
  EXPECT_FALSE(Card()->rewarded());
  Run(fv::AdCard::kInterstitialSeconds + 1.1);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(ads->interstitialAd, nullptr) << "a closed interstitial is destroyed";
  ads->AddReadyAdCount();
  ads->AddReadyAdCount();
  Run(1.1);
  EXPECT_EQ(Card(), nullptr);
  ads->AddReadyAdCount();
  Run(1.1);
  EXPECT_NE(Card(), nullptr);
}

TEST_F(AdManagerTest, TheServiceSurvivesSceneLoadsAndALaterCopyRemovesItself) {
  Build();
  AdManager* first = ads;
  // Adds the component directly, without the isAlready check that Build makes, so a second service
  // really is created and has to remove itself.
  Load([](fv::Scene& s) { s.CreateObject("Copy")->AddComponent<AdManager>(); });
  Frame();
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_EQ(fv::SceneManager::FindObjectsOfType<AdManager>().size(), 1u);
}

TEST_F(AdManagerTest, ASpinnerTurnsTwoDegreesAFrame) {
  Build("fail:1");
  Frame();
  const float before = spinner->transform()->localRotation();
  Run(1.0);
  // One second is 60 headless frames, and 60 × 2 = 120 degrees. The failing mode keeps the spinner
  // active throughout, and the absolute value accepts either direction.
  EXPECT_NEAR(std::abs(spinner->transform()->localRotation() - before), 120.0f, 1e-3);
}

}  // namespace
