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
#include "platform/render/DrawList.h"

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
  RendererMade();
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
  RendererMade();
  SetSize(w, h);
  return true;
}

void Graphics::RendererMade() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  clipped_ = false;
  ++generation_;
  ++targetSerial_;
  Redraw::Mark();  // a new renderer starts blank, even at the size of the last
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
  // The renderer takes its textures with it.
  held_.clear();
  holdTextures_ = false;
  recording_ = nullptr;
  clipped_ = false;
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
    ++targetSerial_;  // a resized window's surface starts blank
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

void Graphics::Submit(const DrawCommand& c) {
  if (recording_) {
    recording_->Add(c);
    return;
  }
  ++targetSerial_;
  DrawList::Execute(c, nullptr, nullptr);
}

void Graphics::Clear(Color c) {
  if (!renderer_) return;
  SetClip(nullptr);
  DrawCommand clear;
  clear.kind = DrawCommand::Kind::Clear;
  clear.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  Submit(clear);
}

void Graphics::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

void Graphics::PresentRegions(const std::vector<SDL_Rect>& regions) {
  if (!renderer_) return;
  if (!window_) {
    SDL_RenderFlush(renderer_);  // headless: the pixels only need to reach the frame
    return;
  }
  if (!software_ || regions.empty()) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, regions.data(), static_cast<int>(regions.size())) != 0)
    SDL_RenderPresent(renderer_);
}

void Graphics::BeginRecording(DrawList* list) {
  recording_ = list;
  holdTextures_ = list != nullptr;
  clipped_ = false;
  if (list) list->Reset(width_, height_, software_);
}

void Graphics::EndRecording() {
  recording_ = nullptr;
  clipped_ = false;
}

void Graphics::DestroyTexture(SDL_Texture* t) {
  if (!t) return;
  if (holdTextures_) {
    held_.push_back(t);
    return;
  }
  SDL_DestroyTexture(t);
}

void Graphics::ReleaseHeldTextures() {
  holdTextures_ = false;
  for (SDL_Texture* t : held_) SDL_DestroyTexture(t);
  held_.clear();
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

uint64_t Graphics::SerialOf(SDL_Texture* t) {
  // The address alone may come back for a later texture; the serial tells them apart.
  void* serial = SDL_GetTextureUserData(t);
  if (!serial) {
    serial = reinterpret_cast<void*>(static_cast<uintptr_t>(++textureSerial_));
    SDL_SetTextureUserData(t, serial);
  }
  return reinterpret_cast<uintptr_t>(serial);
}

void Graphics::DrawTexture(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                           SDL_FPoint pivot, Color tint, SDL_RendererFlip flip) {
  if (!renderer_ || !t || tint.a <= 0) return;
  DrawCommand copy;
  copy.kind = DrawCommand::Kind::Copy;
  copy.texture = t;
  copy.color = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  copy.angle = angle;
  copy.pivot = pivot;
  copy.flip = flip;
  copy.hasClip = clipped_;
  copy.clip = clip_;
  if (recording_) {
    copy.textureSerial = SerialOf(t);
    SDL_GetTextureBlendMode(t, &copy.blend);
  }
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
    copy.hasSrc = true;
    copy.src = part;
    copy.dst = {dst.x + (part.x - from.x) / sx, dst.y + (part.y - from.y) / sy, part.w / sx,
                part.h / sy};
    Submit(copy);
    return;
  }
  copy.hasSrc = src != nullptr;
  if (src) copy.src = *src;
  copy.dst = dst;
  Submit(copy);
}

void Graphics::DrawGeometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  if (!renderer_ || vertexCount <= 0 || indexCount <= 0) return;
  DrawCommand shape;
  shape.kind = DrawCommand::Kind::Geometry;
  shape.texture = t;
  shape.hasClip = clipped_;
  shape.clip = clip_;
  if (recording_) {
    if (t) {
      shape.textureSerial = SerialOf(t);
      SDL_GetTextureBlendMode(t, &shape.blend);
    }
    recording_->AddGeometry(shape, vertices, vertexCount, indices, indexCount);
    return;
  }
  ++targetSerial_;
  SDL_RenderGeometry(renderer_, t, vertices, vertexCount, indices, indexCount);
}

void Graphics::FillRect(const SDL_FRect& dst, Color c) {
  if (!renderer_ || c.a <= 0) return;
  DrawCommand fill;
  fill.kind = DrawCommand::Kind::Fill;
  // Opaque fills skip blending, which the software renderer would do per pixel regardless.
  fill.blend = c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  fill.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  fill.dst = dst;
  fill.hasClip = clipped_;
  fill.clip = clip_;
  Submit(fill);
}

void Graphics::SetClip(const SDL_Rect* clip) {
  clipped_ = clip != nullptr;
  if (clip) clip_ = *clip;
  if (renderer_ && !recording_) SDL_RenderSetClipRect(renderer_, clip);
}

bool Graphics::GetClip(SDL_Rect* clip) {
  if (clipped_ && clip) *clip = clip_;
  return clipped_;
}

}  // namespace fv
