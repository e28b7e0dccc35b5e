#include "platform/render/Graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Redraw.h"

namespace fv {

namespace {
// ARGB8888 is the software renderer's native format: no conversion on every blit.
constexpr Uint32 kHeadlessFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

void Graphics::SetSize(int w, int h) {
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
}

namespace {

// A direct-rendering device node: without one, any OpenGL driver runs on the processor.
bool HasGraphicsDevice() {
#ifdef FLINTVALE_WEB
  // A page draws through WebGL, which every browser we aim at has.
  return true;
#endif
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace

bool Graphics::CanShowWindow() {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  if (set("SDL_VIDEODRIVER")) return true;
  // Probing SDL without either variable only prints the display servers' own complaints.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) return false;
  const bool wasInit = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  if (!wasInit && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  const bool real = !name.empty() && name != "offscreen" && name != "dummy";
  if (!wasInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

bool Graphics::InitWindow(int w, int h, const std::string& title) {
  Shutdown();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      Log::Error("cannot start SDL video: {}", SDL_GetError());
      return false;
    }
    ownsVideo_ = true;
  }
#ifdef FLINTVALE_WEB
  // The page gives the canvas's size in CSS pixels; the canvas itself gets the device's pixels,
  // at every resize and rotation too, so the picture stays sharp.
  constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
  constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE;
#endif
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             kWindowFlags);
  if (!window_) {
    Log::Error("cannot open a {}x{} window: {}", w, h, SDL_GetError());
    Shutdown();
    return false;
  }
  // Without a graphics device OpenGL is emulated on the processor, which loads a compiler of
  // some 90 MB and is no faster for our flat sprites than SDL's own software renderer.
  const bool noGpu = !HasGraphicsDevice() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  renderer_ = noGpu ? nullptr : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_ && noGpu) {
    Log::Info("no graphics device found; drawing with the software renderer");
    // The window's own framebuffer would otherwise be presented through OpenGL as well.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Warn("no accelerated renderer ({}), drawing in software", SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Log::Error("cannot create a renderer: {}", SDL_GetError());
    Shutdown();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++generation_;
  Redraw::Mark();  // a new renderer starts blank, even at the size of the last
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SetSize(ow, oh);
  return true;
}

bool Graphics::CreateHeadlessTarget(int w, int h) {
  target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kHeadlessFormat);
  if (!target_) {
    Log::Error("cannot create a {}x{} frame: {}", w, h, SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(target_);
  if (!renderer_) {
    Log::Error("cannot create the software renderer: {}", SDL_GetError());
    SDL_FreeSurface(target_);
    target_ = nullptr;
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++generation_;
  Redraw::Mark();  // a new renderer starts blank, even at the size of the last
  SetSize(w, h);
  return true;
}

bool Graphics::InitHeadless(int w, int h) {
  Shutdown();
  // With a display-less driver SDL would otherwise reach for OpenGL and fail.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (w <= 0 || h <= 0) {
    Log::Error("cannot draw a {}x{} frame: both sides must be positive", w, h);
    return false;
  }
  return CreateHeadlessTarget(w, h);
}

void Graphics::Shutdown() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (target_) SDL_FreeSurface(target_);
  target_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void Graphics::Resize(int w, int h) {
  if (window_ && renderer_) {
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SetSize(ow, oh);
    return;
  }
  if (!target_ || w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
  // The software renderer is bound to its surface: a new size means a new renderer.
  SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  SDL_FreeSurface(target_);
  target_ = nullptr;
  CreateHeadlessTarget(w, h);
}

void Graphics::Clear(Color c) {
  if (!renderer_) return;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderClear(renderer_);
}

void Graphics::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool Graphics::SavePng(const std::string& path) {
  if (!renderer_) {
    Log::Error("cannot save {}: nothing is drawing", path);
    return false;
  }
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("cannot save {}: {}", path, SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

Color Graphics::ReadPixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  Uint8 px[4] = {};
  SDL_Rect r{x, y, 1, 1};
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return {0, 0, 0, 0};
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void Graphics::DrawTexture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                           SDL_FPoint pivot, Color tint, SDL_RendererFlip flip) {
  if (!renderer_ || !t || tint.a <= 0) return;
  SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
  SDL_SetTextureAlphaMod(t, ToByte(tint.a));
  // SDL's software scaler overflows on a destination tens of thousands of pixels across, which
  // a window of extreme shape gives a text or a backdrop: such a copy is cut to the frame first.
  if (dst.w > kLargestCopySide || dst.h > kLargestCopySide) {
    if (angle != 0 || flip != SDL_FLIP_NONE) return;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const SDL_Rect whole{0, 0, tw, th};
    const SDL_Rect& from = src ? *src : whole;
    const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
    const float x1 = std::min(dst.x + dst.w, static_cast<float>(width_));
    const float y1 = std::min(dst.y + dst.h, static_cast<float>(height_));
    if (x1 <= x0 || y1 <= y0 || dst.w <= 0 || dst.h <= 0) return;
    const float sx = from.w / dst.w, sy = from.h / dst.h;
    const int left = from.x + static_cast<int>(std::floor((x0 - dst.x) * sx));
    const int top = from.y + static_cast<int>(std::floor((y0 - dst.y) * sy));
    const int right = from.x + static_cast<int>(std::ceil((x1 - dst.x) * sx));
    const int bottom = from.y + static_cast<int>(std::ceil((y1 - dst.y) * sy));
    const SDL_Rect part{left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
    // The destination grows to the whole source pixels kept, so the picture does not shift.
    const SDL_FRect onFrame{dst.x + (part.x - from.x) / sx, dst.y + (part.y - from.y) / sy,
                            part.w / sx, part.h / sy};
    SDL_RenderCopyF(renderer_, t, &part, &onFrame);
    return;
  }
  if (angle == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, t, src, &dst);
  } else {
    SDL_RenderCopyExF(renderer_, t, src, &dst, angle, &pivot, flip);
  }
}

void Graphics::FillRect(const SDL_FRect& dst, Color c) {
  if (!renderer_ || c.a <= 0) return;
  // Opaque fills skip blending, which the software renderer would do per pixel regardless.
  const bool opaque = c.a >= 1;
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_RenderFillRectF(renderer_, &dst);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Graphics::DrawGeometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0 || indexCount <= 0) return;
  SDL_RenderGeometry(renderer_, t, vertices, vertexCount, indices, indexCount);
}

void Graphics::SetClip(const SDL_Rect* clip) {
  if (renderer_) SDL_RenderSetClipRect(renderer_, clip);
}

}  // namespace fv
