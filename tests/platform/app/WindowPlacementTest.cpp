/*
 * Checks the two halves of remembering where the window was. Fit decides whether a saved rectangle
 * still suits the screens present now, and Save and Load carry it through a file in a given
 * folder. Both Fit and Load answer nullopt when there is no usable place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/WindowPlacement.h"

using namespace fv;
namespace fs = std::filesystem;

namespace {

TEST(WindowPlacementTest, ARememberedPlaceIsKeptOnlyWhileItsTopCanBeGrabbed) {
  const std::vector<WindowRect> laptop = {{0, 0, 1920, 1050}};
  // The second screen begins where the first ends, at x 1920, so a window at x 2000 lies on it and
  // is off the laptop's own screen.
  const std::vector<WindowRect> twoScreens = {{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
  struct Case {
    const char* what;
    WindowRect saved;
    std::vector<WindowRect> screens;
    std::optional<WindowRect> expected;
  };
  // In the sliver case 1920 - 1900 leaves 20 of 540 pixels visible, which is too few. A height of
  // 3000 is cut to the screen's 1050 instead of being refused.
  const Case cases[] = {
      {"where it was", {100, 60, 540, 960}, laptop, WindowRect{100, 60, 540, 960}},
      {"on the second screen", {2000, 20, 540, 960}, twoScreens, WindowRect{2000, 20, 540, 960}},
      {"the second screen is gone", {2000, 20, 540, 960}, laptop, std::nullopt},
      {"title bar above the screen", {100, -30, 540, 960}, laptop, std::nullopt},
      {"only a sliver on screen", {1900, 60, 540, 960}, laptop, std::nullopt},
      {"taller than any screen", {0, 0, 540, 3000}, laptop, WindowRect{0, 0, 540, 1050}},
      {"too small to grab", {100, 60, 40, 40}, laptop, std::nullopt},
      {"no screens known", {100, 60, 540, 960}, {}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowPlacement::Fit(c.saved, c.screens), c.expected) << c.what;
}

TEST(WindowPlacementTest, ThePlaceSurvivesARestartAndADamagedFileIsForgotten) {
  const fs::path dir =
      fs::temp_directory_path() / ("fv-window-placement-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  EXPECT_EQ(WindowPlacement::Load(dir.string()), std::nullopt);

  WindowPlacement::Save(dir.string(), {12, 34, 600, 1000});
  EXPECT_EQ(WindowPlacement::Load(dir.string()), (WindowRect{12, 34, 600, 1000}));
  // A finished save must not leave its .new file beside the real one.
  EXPECT_FALSE(fs::exists(dir / "window.json.new"));

  // Nothing, a missing height, an array and a text as width: each is refused as a whole, with no
  // partly filled rectangle.
  for (const char* text : {"", "{\"x\":1,\"y\":2,\"width\":3}", "[1,2,3,4]",
                           "{\"x\":1,\"y\":2,\"width\":\"wide\",\"height\":4}"}) {
    // The temporary stream closes at the end of this statement, so the text is on file before Load
    // reads it.
    std::ofstream(dir / WindowPlacement::kFileName, std::ios::trunc) << text;
    EXPECT_EQ(WindowPlacement::Load(dir.string()), std::nullopt) << text;
  }
  fs::remove_all(dir);
}

}  // namespace
