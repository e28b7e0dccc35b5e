/*
 * Carries a window's position and size from one run to the next through a small JSON file.
 * Remember reads the place from SDL and hands it to Save; Restore takes it from Load, has Fit
 * check it against the displays present now, and only then moves the window. ToggleFullScreen
 * keeps the windowed place in a static that Remember also uses, so both assume a single window.
 * When a step yields no place, the window is left as it is.
 */
#include "platform/app/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace fv {

std::optional<WindowRect> WindowPlacement::Load(const std::string& folder) {
  std::ifstream in(std::filesystem::path(folder) / kFileName);
  if (!in) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which is not an object, so the first
  // check in the loop rejects it.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  WindowRect r;
  // All four fields must be integers or the whole place is dropped; a width of 12.5 is refused as
  // a missing one is.
  for (auto [name, field] : {std::pair{"x", &r.x}, std::pair{"y", &r.y},
                             std::pair{"width", &r.width}, std::pair{"height", &r.height}}) {
    if (!j.is_object() || !j.contains(name) || !j[name].is_number_integer()) {
      Log::Warn("{} in {} does not read; the window opens centred", kFileName, folder);
      return std::nullopt;
    }
    *field = j[name].get<int>();
  }
  return r;
}

void WindowPlacement::Save(const std::string& folder, const WindowRect& r) {
  const std::filesystem::path path = std::filesystem::path(folder) / kFileName;
  const std::filesystem::path temp = path.string() + ".new";
  {
    // The enclosing block closes the file before it is renamed.
    std::ofstream out(temp, std::ios::trunc);
    if (!out) return;
    out << nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump()
        << "\n";
    if (!out) return;
  }
  // Renamed into place, so a crash while writing leaves the old place rather than half a file.
  std::error_code ec;
  // The error_code form does not throw; if the rename fails, the earlier file stays in use.
  std::filesystem::rename(temp, path, ec);
}

std::optional<WindowRect> WindowPlacement::Fit(const WindowRect& saved,
                                               const std::vector<WindowRect>& screens) {
  if (saved.width < kLeastSide || saved.height < kLeastSide || screens.empty()) return std::nullopt;
  // The two maxima may come from different screens: 1920x1080 beside 1080x1920 allows up to
  // 1920x1920.
  int widest = 0, tallest = 0;
  for (const WindowRect& s : screens) {
    widest = std::max(widest, s.width);
    tallest = std::max(tallest, s.height);
  }
  WindowRect r = saved;
  r.width = std::min(r.width, widest);
  r.height = std::min(r.height, tallest);
  for (const WindowRect& s : screens) {
    // On a 1920x1080 screen at 0,0, an 800 wide window at x 1800 overlaps by 120 and is kept, but
    // at x 1900 only by 20 and is not. Its y may run from 0 to 1032.
    const int left = std::max(r.x, s.x), right = std::min(r.x + r.width, s.x + s.width);
    const bool topOnScreen = r.y >= s.y && r.y + kVisibleGrip <= s.y + s.height;
    if (topOnScreen && right - left >= kVisibleGrip) return r;
  }
  return std::nullopt;
}

void WindowPlacement::Restore(SDL_Window* window, const std::string& folder, bool keepSize) {
  if (!window) return;
  const std::optional<WindowRect> saved = Load(folder);
  if (!saved) return;
  std::vector<WindowRect> screens;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayUsableBounds(i, &b) == 0) screens.push_back({b.x, b.y, b.w, b.h});
  }
  WindowRect wanted = *saved;
  // Replaced before Fit, so the saved position is judged with the size the window will really
  // have.
  if (keepSize) SDL_GetWindowSize(window, &wanted.width, &wanted.height);
  const std::optional<WindowRect> fitted = Fit(wanted, screens);
  if (!fitted) return;
  SDL_SetWindowSize(window, fitted->width, fitted->height);
  SDL_SetWindowPosition(window, fitted->x, fitted->y);
}

namespace {

// Tested with `&`, so either kind of full screen counts.
constexpr Uint32 kFullScreen = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP;

WindowRect PlaceOf(SDL_Window* window) {
  WindowRect r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.width, &r.height);
  return r;
}

}  // namespace

void WindowPlacement::Remember(SDL_Window* window, const std::string& folder) {
  if (!window) return;
  const Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_MINIMIZED) return;
  if (flags & kFullScreen) {
    // Without a noted place nothing is written, and the earlier file stands.
    if (windowed_) Save(folder, *windowed_);
    return;
  }
  Save(folder, PlaceOf(window));
}

void WindowPlacement::ToggleFullScreen(SDL_Window* window) {
  if (!window) return;
  if (!(SDL_GetWindowFlags(window) & kFullScreen)) {
    // Read before the switch, since afterwards SDL would report the full-screen size.
    windowed_ = PlaceOf(window);
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window, 0);
  if (windowed_) {
    SDL_SetWindowSize(window, windowed_->width, windowed_->height);
    SDL_SetWindowPosition(window, windowed_->x, windowed_->y);
  }
}

}  // namespace fv
