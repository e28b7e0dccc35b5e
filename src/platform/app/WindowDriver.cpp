#include "platform/app/WindowDriver.h"

#include <SDL.h>
#ifdef FLINTVALE_WEB
#include <emscripten.h>
#endif

#include <algorithm>
#include <limits>
#include <optional>

#include "platform/app/WindowPlacement.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Redraw.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv {
namespace {

#ifndef FLINTVALE_WEB
// While paused the loop only waits for the window to come back.
constexpr int kPausedPollMs = 100;
#endif

// Window coordinates (top-left origin, maybe scaled on high-density screens) to frame pixels
// with the origin lower-left.
Vector2 ToScreen(int x, int y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(Graphics::window(), &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(Graphics::width()) / ww : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(Graphics::height()) / wh : 1.0f;
  return {x * sx, Graphics::height() - y * sy};
}

// The digit row and the keypad's digits alike; Escape and a phone's back key alike.
std::optional<KeyCode> ToKey(SDL_Keycode key) {
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(key - SDLK_0);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<KeyCode>(key - SDLK_KP_1 + 1);
  if (key == SDLK_KP_0) return KeyCode::Alpha0;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return KeyCode::Escape;
  if (key == SDLK_F11) return KeyCode::F11;
  return std::nullopt;
}

}  // namespace

void WindowDriver::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Application::Quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) Input::QueuePress(ToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) Input::QueueRelease(ToScreen(e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN:
      // A held key repeats; one press is one step, as one tap is.
      if (e.key.repeat) break;
      if (const std::optional<KeyCode> key = ToKey(e.key.keysym.sym)) {
        Input::QueueKey(*key);
        // The desktop's own full-screen toggle, so the window answers it for any scene.
        if (*key == KeyCode::F11) WindowPlacement::ToggleFullScreen(Graphics::window());
      }
      break;
    case SDL_MOUSEMOTION:
      Input::QueueMove(ToScreen(e.motion.x, e.motion.y));
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Application::SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          Application::SetPaused(false);
          // What a hidden window showed may be gone.
          Graphics::LoseFrame();
          Redraw::Mark();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Graphics::Resize(e.window.data1, e.window.data2);
          // A resized window's picture is gone, even at the same frame size.
          Graphics::LoseFrame();
          Redraw::Mark();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          // Frames are drawn only when the game changes, so what another window covered must
          // be drawn and shown again now, whole.
          Graphics::LoseFrame();
          Redraw::Mark();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

#ifdef FLINTVALE_WEB
// The browser owns the loop: it asks for one frame per display refresh, and the page must hand
// control back between frames or it never draws. A hidden tab gets no frames at all.
void WindowDriver::Run() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  static Uint64 last = SDL_GetPerformanceCounter();
  emscripten_set_main_loop(
      [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        const Uint64 now = SDL_GetPerformanceCounter();
        if (Application::isQuitting() || Application::isPaused()) {
          last = now;
          return;
        }
        Engine::Step(static_cast<double>(now - last) / frequency);
        last = now;
      },
      0, true);
}
#else
void WindowDriver::Run() {
  RunFor(std::numeric_limits<double>::infinity());
}

void WindowDriver::RunFor(double seconds) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 begin = SDL_GetPerformanceCounter();
  Uint64 last = begin;
  while (!Application::isQuitting() &&
         static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency < seconds) {
    SDL_Event e;
    if (Application::isPaused()) {
      if (SDL_WaitEventTimeout(&e, kPausedPollMs)) HandleEvent(e);
    }
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (Application::isQuitting()) break;
    if (Application::isPaused()) continue;

    const Uint64 now = SDL_GetPerformanceCounter();
    Engine::Step(static_cast<double>(now - last) / frequency);
    last = now;

    // Sleep off what is left of the frame; vsync may already have done so.
    // With the battery saver in effect the game steps no more often than the saver draws: a
    // village left alone needs no more, and the first touch brings the full rate back.
    int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    if (RenderSystem::saving()) fps = std::min(fps, RenderSystem::kSaverFramesPerSecond);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
    const double left = 1.0 / fps - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
}

#endif

}  // namespace fv
