// The village played as a window plays it, drawing only the frames that change: whenever no
// redraw is waiting, the frame kept on screen is exactly what a fresh drawing shows, and every
// screenshot equals the one taken while drawing every frame.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/GameSession.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/Scenario.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"
#include "scenes/GameContent.h"
#include "support/FrameCheck.h"

namespace flint::testing {
namespace {

// Opening and closing panels, sowing, a swipe of the camera, a close-up of a plot, the crop
// growing and the fly-to of its harvest.
constexpr const char* kPlay = R"(wait 1.5
screenshot start
tap FarmHouse
wait 0.3
screenshot panel-opening
wait 0.3
tap BuildingPanel/Window/Detail/UpgradeButton
wait 0.2
tap BuildingPanel/Window/CloseButton
wait 0.6
tap Ground0
wait 0.6
tap SelectSeedPanel/Window/WheatSeed
wait 2
screenshot growing
down 900 700
move 600 700
move 300 700
up 300 700
wait 0.2
screenshot swiping
wait 4
tap Ground0
wait 0.6
screenshot plot-detail
tap GroundDetailPanel/Window/CloseButton
wait 35
tap Ground0
wait 0.3
screenshot harvest-flying
wait 2
)";

// A game session whose frames are drawn as a window draws them, that checks the kept frame
// after every frame and keeps the frame on screen at each screenshot line.
class WindowLikeSession : public fv::GameSession {
 public:
  WindowLikeSession(fv::AppOptions options, bool skipUnchanged)
      : GameSession(std::move(options)), skip_(skipUnchanged) {}

  void Start() {
    fv::RenderSystem::SetDrawEnabled(true);
    fv::RenderSystem::SetSkipUnchanged(skip_);
  }
  void RunFrames(double seconds) override {
    const long frames = std::lround(seconds / fv::HeadlessDriver::kFrameSeconds);
    for (long i = 0; i < frames; ++i) RunFrame();
  }
  void RunFrame() override {
    fv::HeadlessDriver::Step();
    ++frame_;
    mended = fv::RenderSystem::mendedFrames();
    if (!skip_ || fv::Redraw::pending()) return;
    ++checked;
    if (const size_t stale = fv::test::StalePixels(); stale > 0)
      staleFrames.push_back("frame " + std::to_string(frame_) + ": " + std::to_string(stale) +
                            " pixels");
  }
  bool Screenshot(const std::string& file, std::string*) override {
    shots.push_back({file, fv::test::FramePixels()});
    return true;
  }

  struct Shot {
    std::string name;
    std::vector<uint32_t> pixels;
  };
  std::vector<Shot> shots;
  std::vector<std::string> staleFrames;
  long checked = 0;
  long mended = 0;

 private:
  bool skip_;
  long frame_ = 0;
};

fv::AppOptions Options(const std::string& folder) {
  fv::AppOptions o;
  o.headless = true;
  o.dataDir = folder;
  o.scene = "Main";
  o.clock = "2026-12-22T09:00:00";
  o.width = 270;
  o.height = 480;
  o.seed = 7;
  return o;
}

class KeptFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadGameContent(errors)) << (errors.empty() ? "" : errors.front());
    RegisterGameScenes();
  }
  void TearDown() override { std::filesystem::remove_all(Folder()); }

  static std::string Folder() {
    // One folder a process: other checkouts may run this test at the same time.
    return (std::filesystem::temp_directory_path() /
            ("flintvale-kept-frame-" + std::to_string(getpid())))
        .string();
  }

  // Plays the scenario from a fresh folder; the session is closed when it returns.
  static void Play(WindowLikeSession& session) {
    std::string error;
    ASSERT_TRUE(session.Boot(&error)) << error;
    fv::Store::SetInt("Guide", 1);
    for (const char* item : {"Wood", "Stone", "Meat", "WheatSeed"}) fv::Store::SetInt(item, 5000);
    ASSERT_TRUE(session.LoadScene("Main", &error)) << error;
    session.Start();
    fv::Scenario script;
    ASSERT_TRUE(fv::Scenario::Parse(kPlay, script, &error)) << error;
    EXPECT_EQ(fv::ScenarioRunner(session).Run(script, &error), 0) << error;
    session.Shutdown();
    fv::Sprite::ClearCache();  // the next run makes its pictures afresh, as a new process would
  }
};

TEST_F(KeptFrameTest, SkippingKeepsTheScreenCurrentAndTakesTheSameScreenshots) {
  std::filesystem::remove_all(Folder());
  WindowLikeSession skipping(Options(Folder()), true);
  Play(skipping);
  std::filesystem::remove_all(Folder());
  WindowLikeSession everyFrame(Options(Folder()), false);
  Play(everyFrame);

  EXPECT_TRUE(skipping.staleFrames.empty()) << skipping.staleFrames.front();
  // Most frames of the run are quiet ones, and each of them was compared; many came after a
  // frame drawn only where it changed (the planter at work, a label counting down).
  EXPECT_GT(skipping.checked, 2000);
  EXPECT_GT(skipping.mended, 100);
  ASSERT_EQ(skipping.shots.size(), 6u);
  ASSERT_EQ(everyFrame.shots.size(), skipping.shots.size());
  for (size_t i = 0; i < skipping.shots.size(); ++i) {
    const auto& a = skipping.shots[i].pixels;
    const auto& b = everyFrame.shots[i].pixels;
    ASSERT_EQ(a.size(), b.size());
    size_t differ = 0;
    for (size_t p = 0; p < a.size(); ++p) differ += a[p] != b[p];
    EXPECT_EQ(differ, 0u) << skipping.shots[i].name;
  }
}

}  // namespace
}  // namespace flint::testing
