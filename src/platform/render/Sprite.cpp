#include "platform/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/FloatChars.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/SvgText.h"

namespace fv {

namespace {

// The placeholder is one world unit square, in 8x8 cells: loud enough to spot in a screenshot.
constexpr int kPlaceholderPixels = 100;
constexpr int kPlaceholderCells = 8;

std::map<std::string, std::shared_ptr<Sprite>>& Loaded() {
  static std::map<std::string, std::shared_ptr<Sprite>> loaded;
  return loaded;
}

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// SDL_image's SVG loader leaves its reader open, and each reader is an allocation of its own: one
// lost per rasterization adds up over a long game.
SDL_Surface* RasterizeSvg(const std::vector<char>& svg, int w, int h) {
  SDL_RWops* reader = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!reader) return nullptr;
  SDL_Surface* pixels = IMG_LoadSizedSVG_RW(reader, w, h);
  SDL_RWclose(reader);
  return pixels;
}

void Report(const std::string& path, const std::string& problem) {
  Log::WarnOnce("sprite:" + path, "sprite " + path + ": " + problem);
}

// A number at the start of `text`, with what follows it.
std::optional<float> LeadingNumber(std::string_view& text) {
  while (!text.empty() &&
         (std::isspace(static_cast<unsigned char>(text.front())) || text.front() == ','))
    text.remove_prefix(1);
  float value = 0;
  const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

// The value of attribute `name` in the attribute text of one element.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    const size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])))
      ++i;
    const std::string_view attr = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
    const char quote = tag[i++];
    const size_t close = tag.find(quote, i);
    if (close == std::string_view::npos) return std::nullopt;
    if (attr == name) return tag.substr(i, close - i);
    i = close + 1;
  }
  return std::nullopt;
}

// A width or height in pixels: exactly a number, or one in px. Anything else (other units,
// spaces, which the rasterizer reads in ways of its own) is left to the rasterizer.
std::optional<float> PixelLength(std::string_view value) {
  float n = 0;
  const auto [end, ec] = FloatFromChars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc()) return std::nullopt;
  const std::string_view unit = value.substr(static_cast<size_t>(end - value.data()));
  if (!(unit.empty() || unit == "px")) return std::nullopt;
  return n;
}

// The authored size of an SVG as its root element declares it (width and height, else the
// view box), read without rasterizing: rasterizing every picture at full size only to learn
// its size was most of the start-up. Nothing when the declaration is not one we read.
std::optional<Vector2> DeclaredSvgSize(std::string_view text) {
  size_t open = text.find("<svg");
  while (open != std::string_view::npos && open + 4 < text.size() &&
         !std::isspace(static_cast<unsigned char>(text[open + 4])))
    open = text.find("<svg", open + 4);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view tag = text.substr(open + 4, close - open - 4);

  std::optional<float> viewW, viewH;
  if (std::optional<std::string_view> box = Attribute(tag, "viewBox")) {
    std::string_view rest = *box;
    const auto x = LeadingNumber(rest), y = LeadingNumber(rest);
    viewW = LeadingNumber(rest);
    viewH = LeadingNumber(rest);
    if (!x || !y) viewW = viewH = std::nullopt;
  }
  auto side = [&](std::string_view name, std::optional<float> fromView) -> std::optional<float> {
    if (std::optional<std::string_view> v = Attribute(tag, name)) return PixelLength(*v);
    return fromView;
  };
  const std::optional<float> w = side("width", viewW), h = side("height", viewH);
  if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
  // The rasterizer makes a surface of the size rounded up.
  return Vector2{std::ceil(*w), std::ceil(*h)};
}

}  // namespace

Sprite::~Sprite() {
  DropTextures();
  if (surface_) SDL_FreeSurface(surface_);
}

void Sprite::DropTextures() {
  // A re-created renderer has already destroyed the old textures with itself.
  if (Graphics::ready() && generation_ == Graphics::generation())
    for (Entry& e : textures_) Graphics::DestroyTexture(e.texture);
  textures_.clear();
}

std::shared_ptr<Sprite> Sprite::MakePlaceholder(const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderPixels, kPlaceholderPixels, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (s) {
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    constexpr int cell = kPlaceholderPixels / kPlaceholderCells + 1;
    for (int cy = 0; cy * cell < kPlaceholderPixels; ++cy)
      for (int cx = 0; cx * cell < kPlaceholderPixels; ++cx) {
        SDL_Rect r{cx * cell, cy * cell, cell, cell};
        SDL_FillRect(s, &r, (cx + cy) % 2 ? black : magenta);
      }
  }
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->path_ = path;
  sprite->surface_ = s;
  sprite->placeholder_ = true;
  sprite->pixelSize_ = {kPlaceholderPixels, kPlaceholderPixels};
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& assetPath) {
  auto& loaded = Loaded();
  if (auto it = loaded.find(assetPath); it != loaded.end()) return it->second;

  const std::string file = Paths::Assets() + "/" + assetPath;
  std::shared_ptr<Sprite> sprite;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Report(file, "file not found");
  } else if (EndsWith(assetPath, ".svg")) {
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    NormalizeGradientUnits(source);
    std::vector<char> bytes(source.begin(), source.end());
    // nanosvg reads almost anything as an empty picture, so check for the element ourselves.
    const std::string_view text(bytes.data(), bytes.size());
    const bool isSvg = text.find("<svg") != std::string_view::npos;
    std::optional<Vector2> size = isSvg ? DeclaredSvgSize(text) : std::nullopt;
    SDL_Surface* probe = nullptr;
    if (isSvg && !size) {
      // A declaration we do not read: the rasterizer at authored size says what it makes of it.
      probe = RasterizeSvg(bytes, 0, 0);
      if (probe && probe->w > 0 && probe->h > 0)
        size = Vector2{static_cast<float>(probe->w), static_cast<float>(probe->h)};
    }
    if (!size) {
      Report(file, probe ? "the SVG has no size (width/height or viewBox)" : "not a readable SVG");
    } else {
      sprite.reset(new Sprite());
      sprite->pixelSize_ = *size;
      sprite->svg_ = std::move(bytes);
    }
    if (probe) SDL_FreeSurface(probe);
  } else {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
      Report(file, std::string("not a readable image: ") + IMG_GetError());
    } else {
      sprite.reset(new Sprite());
      sprite->pixelSize_ = {static_cast<float>(s->w), static_cast<float>(s->h)};
      sprite->surface_ = s;
    }
  }
  if (!sprite) sprite = MakePlaceholder(assetPath);
  sprite->path_ = assetPath;
  loaded.emplace(assetPath, sprite);
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromSurface(const std::string& name, SDL_Surface* surface) {
  if (!surface) return MakePlaceholder(name);
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->path_ = name;
  sprite->surface_ = surface;
  sprite->pixelSize_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  return sprite;
}

void Sprite::ClearCache() {
  Loaded().clear();
}

namespace {

// Resamples to exactly w x h, so the draw itself is a 1:1 copy: the software renderer blends a
// scaled copy far more slowly than a straight one, every frame.
SDL_Surface* Resampled(SDL_Surface* src, int w, int h, bool smooth) {
  SDL_Surface* from = src->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? src
                          : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!from) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    const int rc = smooth ? SDL_SoftStretchLinear(from, nullptr, out, nullptr)
                          : SDL_SoftStretch(from, nullptr, out, nullptr);
    if (rc != 0) {
      SDL_FreeSurface(out);
      out = nullptr;
    }
  }
  if (from != src) SDL_FreeSurface(from);
  return out;
}

// Greys an ARGB8888 surface in place: each colour becomes its brightness, lifted a little
// towards white so a greyed button reads as switched off rather than as dark.
void Wash(SDL_Surface* s) {
  constexpr float kLift = 0.25f;
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      const float r = (p >> 16 & 0xff), g = (p >> 8 & 0xff), b = (p & 0xff);
      const float grey = 0.3f * r + 0.59f * g + 0.11f * b;
      const auto v = static_cast<Uint32>(std::clamp(grey + (255 - grey) * kLift, 0.0f, 255.0f));
      row[x] = (p & 0xff000000u) | v << 16 | v << 8 | v;
    }
  }
}

}  // namespace

const std::shared_ptr<Sprite>& Sprite::Greyed() {
  if (!greyed_) {
    greyed_.reset(new Sprite());
    greyed_->path_ = path_ + "#grey";
    greyed_->pixelSize_ = pixelSize_;
    greyed_->pivot_ = pivot_;
    greyed_->placeholder_ = placeholder_;
    greyed_->grey_ = true;
    greyed_->svg_ = svg_;
    // The grey copy draws from its own surface: this sprite keeps ownership of its own.
    if (surface_) greyed_->surface_ = SDL_DuplicateSurface(surface_);
  }
  return greyed_;
}

SDL_Texture* Sprite::MakeTexture(int w, int h) {
  SDL_Surface* pixels = nullptr;
  if (!svg_.empty()) {
    // SDL_image keeps the aspect ratio when both sides are given: rasterize at the scale that
    // covers the request, then resample the other side.
    const float scale = std::max(w / pixelSize_.x, h / pixelSize_.y);
    const int rw =
        std::clamp(static_cast<int>(std::lround(pixelSize_.x * scale)), 1, kMaxTextureSide);
    const int rh =
        std::clamp(static_cast<int>(std::lround(pixelSize_.y * scale)), 1, kMaxTextureSide);
    pixels = RasterizeSvg(svg_, rw, rh);
    if (pixels && (pixels->w != w || pixels->h != h)) {
      SDL_Surface* exact = Resampled(pixels, w, h, true);
      SDL_FreeSurface(pixels);
      pixels = exact;
    }
  } else if (surface_) {
    pixels =
        surface_->w == w && surface_->h == h ? surface_ : Resampled(surface_, w, h, !placeholder_);
  }
  if (!pixels) return nullptr;
  if (grey_) {
    SDL_Surface* washed = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (pixels != surface_) SDL_FreeSurface(pixels);
    pixels = washed;
    if (!pixels) return nullptr;
    Wash(pixels);
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(Graphics::renderer(), pixels);
  if (pixels != surface_) SDL_FreeSurface(pixels);
  ++rasterizations_;
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

bool Sprite::ShouldRasterize(int w, int h) {
  Miss* slot = nullptr;
  for (Miss& m : misses_)
    if (m.w == w && m.h == h) slot = &m;
  if (!slot) {
    // Remember it, in place of the size asked for longest ago.
    slot = &*std::min_element(misses_.begin(), misses_.end(),
                              [](const Miss& a, const Miss& b) { return a.lastUse < b.lastUse; });
    *slot = {w, h, 0, 0};
  }
  slot->lastUse = useClock_;
  if (++slot->count < kSettleRequests) return false;
  const int64_t frame = Time::frameCount();
  if (frame != budgetFrame_) {
    budgetFrame_ = frame;
    budgetUsed_ = 0;
  }
  if (budgetUsed_ >= kMaxResizesPerFrame) return false;
  ++budgetUsed_;
  *slot = {};
  return true;
}

SDL_Texture* Sprite::TextureFor(int pixelW, int pixelH) {
  if (!Graphics::ready()) return nullptr;
  if (generation_ != Graphics::generation()) {
    textures_.clear();  // their renderer is gone, and they with it
    generation_ = Graphics::generation();
  }
  if (pixelW <= 0 || pixelH <= 0) return nullptr;
  pixelW = std::min(pixelW, kMaxTextureSide);
  pixelH = std::min(pixelH, kMaxTextureSide);

  ++useClock_;
  for (Entry& e : textures_)
    if (e.w == pixelW && e.h == pixelH) {
      e.lastUse = useClock_;
      return e.texture;
    }
  if (!textures_.empty() && !ShouldRasterize(pixelW, pixelH)) {
    // The size is still moving (a zoom, a panel growing): the nearest texture, scaled by the
    // draw, looks the same for a frame and costs no rasterization.
    Entry* nearest = &textures_.front();
    for (Entry& e : textures_)
      if (std::abs(e.w - pixelW) + std::abs(e.h - pixelH) <
          std::abs(nearest->w - pixelW) + std::abs(nearest->h - pixelH))
        nearest = &e;
    nearest->lastUse = useClock_;
    // The true size is drawn once it settles, and a frame that waits for a change would
    // otherwise keep the stand-in on screen.
    Redraw::MarkNextFrame();
    return nearest->texture;
  }
  SDL_Texture* t = MakeTexture(pixelW, pixelH);
  if (!t) {
    Report(path_, std::string("cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  if (textures_.size() >= kMaxCachedSizes) {
    auto oldest =
        std::min_element(textures_.begin(), textures_.end(),
                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    Graphics::DestroyTexture(oldest->texture);
    textures_.erase(oldest);
  }
  textures_.push_back({pixelW, pixelH, t, useClock_});
  return t;
}

const bool Sprite::kResetWithEngine = Engine::AddResetStep("render.sprites", [] {
  budgetFrame_ = -1;
  budgetUsed_ = 0;
});

}  // namespace fv
