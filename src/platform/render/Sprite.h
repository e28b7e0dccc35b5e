#pragma once
// A picture from assets/: an SVG rasterized at each size it is drawn, or a PNG.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

// One authored picture. Loaded once per path and shared; textures are made lazily per drawn
// size, so a frame that draws what the last one drew rasterizes nothing.
class Sprite {
 public:
  // Picture sizes are authored at this density: 100 pixels make one world unit.
  static constexpr float kPixelsPerUnit = 100.0f;
  // How many drawn sizes one sprite keeps textures for; a zooming camera would otherwise
  // pile up one texture per frame of the zoom.
  static constexpr size_t kMaxCachedSizes = 6;
  // A sprite that already has a texture makes one of a new size only once that size has been
  // asked for this many times: a size that changes every frame is drawn scaled instead.
  static constexpr int kSettleRequests = 2;
  // At most this many of those re-sizings a frame (all sprites together), so the end of a
  // zoom spreads its rasterization over a few frames instead of stalling one.
  static constexpr int kMaxResizesPerFrame = 8;
  // Largest side a texture may have, in pixels; larger requests are clamped.
  static constexpr int kMaxTextureSide = 4096;

  // Loads (or returns the already loaded) sprite at `assetPath`, relative to Paths::Assets().
  // A missing or broken file is logged once and gives a placeholder checker, never null.
  static std::shared_ptr<Sprite> Load(const std::string& assetPath);
  // A sprite from pixels already in memory (text, generated art); takes the surface.
  static std::shared_ptr<Sprite> FromSurface(const std::string& name, SDL_Surface* surface);
  // Forgets every loaded sprite (tests, asset reloads).
  static void ClearCache();

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& path() const { return path_; }
  // Authored size in pixels.
  Vector2 pixelSize() const { return pixelSize_; }
  // The point the sprite is placed by, 0..1 from its lower-left corner.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { Redraw::Assign(pivot_, pivot); }
  // True for the stand-in of a missing or broken file.
  bool isPlaceholder() const { return placeholder_; }

  // A texture for drawing at that size, cached per size: rasterized at it (SVG) or resampled
  // (PNG, pixels). While the size is still changing it is the nearest cached one, which the
  // draw scales. Null when nothing draws or a side is not positive.
  SDL_Texture* TextureFor(int pixelW, int pixelH);
  // The same picture with its colours washed to grey: the look of a control that cannot be
  // used. Made once, on first use, and kept with this sprite.
  const std::shared_ptr<Sprite>& Greyed();
  // Textures held for this sprite now, one per drawn size.
  size_t cachedTextureCount() const { return textures_.size(); }
  // How many textures were rasterized so far (the static-frame check).
  static uint64_t rasterizations() { return rasterizations_; }

 private:
  Sprite() = default;
  static std::shared_ptr<Sprite> MakePlaceholder(const std::string& path);
  SDL_Texture* MakeTexture(int w, int h);
  void DropTextures();
  bool ShouldRasterize(int w, int h);

  struct Entry {
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    uint64_t lastUse = 0;
  };
  std::string path_;
  Vector2 pixelSize_{};
  Vector2 pivot_{0.5f, 0.5f};
  bool placeholder_ = false;
  bool grey_ = false;  // desaturate every texture made
  std::shared_ptr<Sprite> greyed_;
  std::vector<char> svg_;           // the file, for rasterizing at new sizes
  SDL_Surface* surface_ = nullptr;  // PNG or in-memory pixels
  std::vector<Entry> textures_;
  // Sizes asked for but not yet made, with how often.
  struct Miss {
    int w = 0, h = 0, count = 0;
    uint64_t lastUse = 0;
  };
  std::array<Miss, kMaxCachedSizes> misses_{};
  static inline int64_t budgetFrame_ = -1;
  static inline int budgetUsed_ = 0;
  static const bool kResetWithEngine;  // the frame budget starts afresh with a reset engine
  uint32_t generation_ = 0;            // renderer the textures belong to
  uint64_t useClock_ = 0;
  static inline uint64_t rasterizations_ = 0;
};

}  // namespace fv
