#pragma once
// The one drawing surface of the game: a window's renderer, or an off-screen one for tests,
// scenarios and screenshots.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

class DrawList;
struct DrawCommand;

// Owns SDL's window and renderer. Every draw goes through here so the window and headless
// backends behave the same; coordinates are pixels with SDL's top-left origin.
class Graphics {
 public:
  // Whether a window would reach a screen. Without one SDL quietly falls back to its offscreen
  // driver and the game runs invisibly, which over ssh or in a container looks like a hang. A
  // video driver asked for by name (SDL_VIDEODRIVER) is trusted as it is.
  static bool CanShowWindow();
  // Opens a resizable window with an accelerated renderer (software if that fails).
  static bool InitWindow(int w, int h, const std::string& title);
  // Draws into an off-screen surface with SDL's software renderer; needs no display.
  static bool InitHeadless(int w, int h);
  // Destroys the renderer (and with it every texture) and the window.
  static void Shutdown();
  static bool ready() { return renderer_ != nullptr; }
  static SDL_Renderer* renderer() { return renderer_; }
  static SDL_Window* window() { return window_; }
  // Bumps whenever a renderer is created, so texture caches know theirs are gone.
  static uint32_t generation() { return generation_; }

  // Frame size in pixels, also mirrored into Screen.
  static int width() { return width_; }
  static int height() { return height_; }
  // Headless: a new frame surface of that size. Window: re-reads the renderer's output size
  // (the window itself was resized by the user or the driver).
  static void Resize(int w, int h);

  static void Clear(Color c);
  static void Present();
  // Shows only `regions` of the frame where the target can (a window's surface, drawn by SDL's
  // software renderer, sends just those pixels to the screen); elsewhere the same as Present.
  static void PresentRegions(const std::vector<SDL_Rect>& regions);
  // Writes the current frame as a PNG at frame size.
  static bool SavePng(const std::string& path);
  // Reads one pixel of the current frame (tests, pixel probes), top-left origin.
  static Color ReadPixel(int x, int y);

  // Draws a texture (whole, or `src`) into `dst`, rotated `angle` degrees clockwise about
  // `pivot` (pixels from dst's top-left), tinted and faded by `tint`, flipped.
  static void DrawTexture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                          SDL_FPoint pivot, Color tint, SDL_RendererFlip flip = SDL_FLIP_NONE);
  // Fills a rectangle, blended by the colour's alpha.
  static void FillRect(const SDL_FRect& dst, Color c);
  // Draws triangles of a texture (null: plain colour), as SDL_RenderGeometry does. Triangles
  // that share an edge share its pixels exactly once, so a shape made of many pieces shows no
  // seam where they meet.
  static void DrawGeometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount);
  // Limits drawing to a rectangle (null: the whole frame). A clear lifts it.
  static void SetClip(const SDL_Rect* clip);
  // The rectangle drawing is limited to; false when it is not limited.
  static bool GetClip(SDL_Rect* clip);

  // While a list records, the calls above go into it instead of reaching the target, so the
  // render system can tell what changed before it draws. Textures destroyed meanwhile live on
  // until ReleaseHeldTextures, as the list may still draw them.
  static void BeginRecording(DrawList* list);
  static void EndRecording();
  static bool recording() { return recording_ != nullptr; }
  // Destroys a texture of this renderer, later when a recorded frame may still draw it.
  static void DestroyTexture(SDL_Texture* t);
  static void ReleaseHeldTextures();
  // Whether the pixels drawn stay in the target from one frame to the next, so that a frame can
  // be mended where it changed: SDL's software renderer, headless or on a window's surface,
  // keeps them; a graphics card's back buffer does not.
  static bool keepsFrame() { return software_; }
  // Changes whenever the target stops showing the last frame played from a list: a new
  // renderer or frame size, a window uncovered, a call drawn outside a recording.
  static uint64_t targetSerial() { return targetSerial_; }
  // What the window shows was lost (uncovered by another window): the next frame is drawn and
  // shown whole.
  static void LoseFrame() { ++targetSerial_; }

 private:
  // The widest copy, in pixels, handed to SDL whole; wider ones are cut to the frame.
  static constexpr float kLargestCopySide = 8192.0f;
  static bool CreateHeadlessTarget(int w, int h);
  static void SetSize(int w, int h);
  static void RendererMade();
  // Records `c` or, outside a recording, draws it at once.
  static void Submit(const DrawCommand& c);
  static uint64_t SerialOf(SDL_Texture* t);
  static inline DrawList* recording_ = nullptr;
  static inline bool holdTextures_ = false;
  static inline std::vector<SDL_Texture*> held_;
  static inline bool clipped_ = false;
  static inline SDL_Rect clip_{};
  static inline bool software_ = false;
  static inline uint64_t targetSerial_ = 1;
  static inline uint64_t textureSerial_ = 0;
  static inline SDL_Window* window_ = nullptr;
  static inline SDL_Renderer* renderer_ = nullptr;
  static inline SDL_Surface* target_ = nullptr;  // headless frame
  static inline bool ownsVideo_ = false;
  static inline uint32_t generation_ = 0;
  static inline int width_ = 0, height_ = 0;
};

// Converts a 0..1 colour channel to SDL's 0..255.
constexpr Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace fv
