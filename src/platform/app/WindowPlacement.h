#pragma once
// Where the desktop window was and how big, kept between starts in a small file of the data
// folder beside the store: it belongs to this machine's screens, not to the saved game.

#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace fv {

// A window's place on the desktop, in screen coordinates.
struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
 public:
  static constexpr const char* kFileName = "window.json";
  // Smaller windows are never restored: a damaged file must not leave a window too small to
  // grab.
  static constexpr int kLeastSide = 120;
  // This much of the window's top must lie on a screen for it to be reachable.
  static constexpr int kVisibleGrip = 48;

  // The remembered place, when the file is there and reads.
  static std::optional<WindowRect> Load(const std::string& folder);
  // Writes the place; a folder that cannot be written only loses the memory.
  static void Save(const std::string& folder, const WindowRect& rect);
  // `saved` as it may be shown on `screens`: its size cut to the largest screen, and its place
  // kept only while its top can still be grabbed on one of them (otherwise nothing: the window
  // stays centred).
  static std::optional<WindowRect> Fit(const WindowRect& saved,
                                       const std::vector<WindowRect>& screens);

  // Puts `window` where it was last time; `keepSize` when the command line chose the size.
  static void Restore(SDL_Window* window, const std::string& folder, bool keepSize);
  // Remembers where `window` is now; full screen, where it was before; minimized, nothing.
  static void Remember(SDL_Window* window, const std::string& folder);
  // Into full screen, or back to exactly the place it had before: left to itself, the window
  // can come back at the screen's size.
  static void ToggleFullScreen(SDL_Window* window);

 private:
  // Where the window was when it went full screen.
  static inline std::optional<WindowRect> windowed_;
};

}  // namespace fv
