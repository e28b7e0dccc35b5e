// The battery saver follows the stored setting, and --battery-saver turns it on whatever that
// says; a restart reads the setting again.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/app/CommandLine.h"
#include "platform/app/DemoScene.h"
#include "platform/app/GameSession.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

using namespace fv;

namespace {

// Each case boots a session with or without the flag, stores a value while the game runs,
// restarts, and compares the saver with the state the table gives.
TEST(BatterySaverSettingTest, TheFlagOrAStoredOneTurnsItOn) {
  RegisterDemoScene();
  // One folder a process: other checkouts may run this test at the same time.
  const auto dir =
      std::filesystem::temp_directory_path() / ("fv-battery-saver-" + std::to_string(getpid()));
  struct Case {
    const char* what;
    bool flag;
    std::optional<int> stored;
    // Separate from `stored` because it puts a string under the same integer key, and that text
    // must count as no setting at all.
    bool textStored;
    bool saving;
  };
  const Case cases[] = {
      {"nothing stored", false, std::nullopt, false, false},
      {"stored 1", false, 1, false, true},
      {"stored 0", false, 0, false, false},
      {"the flag", true, std::nullopt, false, true},
      {"the flag over a stored 0", true, 0, false, true},
      {"a stored text", false, std::nullopt, true, false},
  };
  for (const Case& c : cases) {
    // Cases share one folder, so it is emptied first. Otherwise "the flag" would find the 0 stored
    // by the case before it.
    std::filesystem::remove_all(dir);
    AppOptions options;
    options.dataDir = dir.string();
    options.headless = true;
    options.scene = "Demo";
    options.batterySaver = c.flag;
    GameSession session(options);
    std::string error;
    ASSERT_TRUE(session.Boot(&error)) << error;
    ASSERT_TRUE(session.LoadScene("Demo", &error)) << error;
    // Nothing is stored yet, so only the flag can count. This also shows that the saver left on by
    // "stored 1" does not reach "stored 0".
    EXPECT_EQ(RenderSystem::batterySaver(), c.flag) << c.what << ", before the setting";
    if (c.stored) Store::SetInt(RenderSystem::kBatterySaverKey, *c.stored);
    if (c.textStored) Store::SetString(RenderSystem::kBatterySaverKey, "on");
    // The value was written after boot, so this restart is the step that has to pick it up.
    ASSERT_TRUE(session.Restart(0, &error)) << error;
    EXPECT_EQ(RenderSystem::batterySaver(), c.saving) << c.what;
    session.Shutdown();
  }
  std::filesystem::remove_all(dir);
}

TEST(BatterySaverSettingTest, TheCommandLineTakesTheFlag) {
  AppOptions options;
  const char* argv[] = {"flintvale", "--battery-saver"};
  ASSERT_TRUE(CommandLine::Parse(2, argv, options).proceed);
  EXPECT_TRUE(options.batterySaver);
  // A second options object, because Parse fills in the one it is given and the flag set above
  // would still be there.
  AppOptions plain;
  const char* bare[] = {"flintvale"};
  ASSERT_TRUE(CommandLine::Parse(1, bare, plain).proceed);
  EXPECT_FALSE(plain.batterySaver);
}

}  // namespace
