#include "platform/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <list>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Redraw.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"

namespace fv {
namespace {

// Renders kept for reuse: enough for every label of the busiest panel plus the main screen.
constexpr size_t kCacheEntries = 512;
// Bitmap memory the cache may hold, bytes; a few long paragraphs must not pin the budget.
constexpr size_t kCacheBytes = 32u << 20;
// Measured widths kept: cheap entries, so many more of them.
constexpr size_t kWidthCacheEntries = 4096;
// The outline of display texts: the charcoal of the art's outlines, slightly see-through.
constexpr SDL_Color kOutlineColor{38, 26, 16, 255};
constexpr float kOutlineAlpha = 0.9f;
// Longest bitmap side, pixels: beyond this SDL surfaces and GPU textures stop being sane.
constexpr int kMaxBitmapSide = 8192;

// A least-recently-used map from a text-and-style key to a value, bounded by count and cost.
template <class V>
class LruCache {
 public:
  LruCache(size_t maxEntries, size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}
  const V* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return &it->second->value;
  }
  void Put(const std::string& key, V value, size_t cost) {
    if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
    order_.push_front({key, std::move(value), cost});
    index_[key] = order_.begin();
    cost_ += cost;
    while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_))
      Erase(std::prev(order_.end()));
  }
  void Clear() {
    order_.clear();
    index_.clear();
    cost_ = 0;
  }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t cost;
  };
  void Erase(typename std::list<Entry>::iterator it) {
    cost_ -= it->cost;
    index_.erase(it->key);
    order_.erase(it);
  }
  size_t maxEntries_, maxCost_, cost_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

struct State {
  bool ready = false;
  bool traditional = false;
  std::uint64_t rasterizations = 0;
  LruCache<std::shared_ptr<const RenderedText>> renders{kCacheEntries, kCacheBytes};
  LruCache<float> widths{kWidthCacheEntries, SIZE_MAX};
  LruCache<TextRenderer::Extent> extents{kWidthCacheEntries, SIZE_MAX};
};
State& S() {
  static State s;
  return s;
}

// The cache key: the style's fields as raw bytes, then the text. Built every frame for every
// label, so it avoids formatting numbers.
std::string Key(const std::string& text, const TextStyle& s, bool layoutToo) {
  std::string key;
  key.reserve(text.size() + 48);
  auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
  put(s.pixelSize);
  const char flags[] = {static_cast<char>(s.bold), static_cast<char>(s.richText),
                        static_cast<char>(S().traditional), static_cast<char>(layoutToo),
                        static_cast<char>(s.display)};
  put(flags);
  if (layoutToo) {
    put(s.color.r), put(s.color.g), put(s.color.b), put(s.color.a);
    put(static_cast<int>(s.align)), put(s.wrapWidth), put(s.lineSpacing);
  }
  key += text;
  return key;
}

// Paints `src` over `dst` at (x, y) with straight-alpha "over", its alpha scaled by `fade`.
// SDL's own blit would darken glyph edges on a transparent bitmap.
void Over(SDL_Surface* dst, SDL_Surface* src, int x, int y, float fade) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst->w, x + src->w), y1 = std::min(dst->h, y + src->h);
  for (int py = y0; py < y1; ++py) {
    const auto* s = static_cast<const Uint8*>(src->pixels) + (py - y) * src->pitch + (x0 - x) * 4;
    auto* d = static_cast<Uint8*>(dst->pixels) + py * dst->pitch + x0 * 4;
    for (int px = x0; px < x1; ++px, s += 4, d += 4) {
      const float sa = s[3] / 255.0f * fade;
      if (sa <= 0) continue;
      if (d[3] == 0) {  // most pixels: nothing underneath yet
        d[0] = s[0], d[1] = s[1], d[2] = s[2];
        d[3] = static_cast<Uint8>(sa * 255 + 0.5f);
        continue;
      }
      const float da = d[3] / 255.0f, keep = da * (1 - sa), oa = sa + keep;
      for (int c = 0; c < 3; ++c) d[c] = static_cast<Uint8>((s[c] * sa + d[c] * keep) / oa + 0.5f);
      d[3] = static_cast<Uint8>(oa * 255 + 0.5f);
    }
  }
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The outline's thickness for a display text, pixels: thin enough to keep small counters open.
int OutlineFor(const TextStyle& style) {
  return style.display ? std::max(1, static_cast<int>(std::lround(style.pixelSize / 18.0f))) : 0;
}

std::shared_ptr<RenderedText> Draw(const Layout& layout, int outline) {
  auto out = std::make_shared<RenderedText>();
  // The outline needs room on every side, and the drop below twice that.
  const int w = std::clamp(layout.width + 2 * outline, 1, kMaxBitmapSide);
  const int h = std::clamp(layout.height + 3 * outline, 1, kMaxBitmapSide);
  out->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out->surface) {
    Log::Error("text bitmap {}x{}: {}", w, h, SDL_GetError());
    return nullptr;
  }
  SDL_FillRect(out->surface, nullptr, 0);
  out->width = w;
  out->height = h;
  out->preferredWidth = layout.preferredWidth + static_cast<float>(2 * outline);
  for (const LayoutLine& line : layout.lines) {
    for (const GlyphRun& run : line.runs) {
      if (!run.font || run.utf8.empty() || IsBlank(run.utf8)) continue;
      const Color& c = run.look.color;
      auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
      };
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(
          run.font, run.utf8.c_str(), SDL_Color{channel(c.r), channel(c.g), channel(c.b), 255});
      ++S().rasterizations;
      if (!glyphs) continue;
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(glyphs);
      if (!rgba) continue;
      const int x = outline + line.left + run.x;
      const int y = outline + line.top + line.ascent - TTF_FontAscent(run.font);
      if (outline > 0) {
        // The same glyphs in the outline colour, stamped around and below the letters.
        SDL_Surface* ring = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), kOutlineColor);
        SDL_Surface* ringRgba =
            ring ? SDL_ConvertSurfaceFormat(ring, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (ring) SDL_FreeSurface(ring);
        if (ringRgba) {
          const float fade = std::clamp(c.a, 0.f, 1.f) * kOutlineAlpha;
          for (auto [dx, dy] : {std::pair{-1, 0},
                                {1, 0},
                                {0, -1},
                                {0, 1},
                                {-1, -1},
                                {1, -1},
                                {-1, 1},
                                {1, 1},
                                {0, 2},
                                {1, 2}})
            Over(out->surface, ringRgba, x + dx * outline, y + dy * outline, fade);
          SDL_FreeSurface(ringRgba);
        }
      }
      Over(out->surface, rgba, x, y, std::clamp(c.a, 0.f, 1.f));
      SDL_FreeSurface(rgba);
    }
  }
  return out;
}

}  // namespace

RenderedText::~RenderedText() {
  SDL_FreeSurface(surface);
}

bool TextRenderer::Init(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  std::string why;
  if (!FontLibrary::Open(&why)) {
    if (error) *error = why;
    return false;
  }
  S().ready = true;
  return true;
}

void TextRenderer::Shutdown() {
  ClearCache();
  FontLibrary::Close();
  S().ready = false;
}

bool TextRenderer::ready() {
  return S().ready;
}

std::shared_ptr<const RenderedText> TextRenderer::Render(const std::string& utf8,
                                                         const TextStyle& style) {
  const std::string key = Key(utf8, style, true);
  if (const auto* hit = S().renders.Find(key)) return *hit;
  if (!S().ready) {
    Log::WarnOnce("text.notready", "text drawn before TextRenderer::Init; it shows blank");
    auto blank = std::make_shared<RenderedText>();
    blank->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    blank->width = blank->height = 1;
    return blank;
  }
  std::shared_ptr<const RenderedText> out =
      Draw(TextLayout::Build(utf8, style, S().traditional), OutlineFor(style));
  if (out) {
    S().renders.Put(key, out, static_cast<size_t>(out->surface->pitch) * out->surface->h);
    S().widths.Put(Key(utf8, style, false), out->preferredWidth, 1);
  }
  return out;
}

TextRenderer::Extent TextRenderer::Measure(const std::string& utf8, const TextStyle& style) {
  if (!S().ready) return {};
  const std::string key = Key(utf8, style, true);
  if (const Extent* hit = S().extents.Find(key)) return *hit;
  const Layout layout = TextLayout::Build(utf8, style, S().traditional);
  Extent e;
  for (const LayoutLine& l : layout.lines) e.width = std::max(e.width, l.width);
  e.height = layout.height;
  const int outline = OutlineFor(style);
  e.width += 2 * outline;
  e.height += 3 * outline;
  S().extents.Put(key, e, 1);
  return e;
}

float TextRenderer::PreferredWidth(const std::string& utf8, const TextStyle& style) {
  if (!S().ready) return 0;
  const std::string key = Key(utf8, style, false);
  if (const float* hit = S().widths.Find(key)) return *hit;
  const float w = TextLayout::MeasurePreferred(utf8, style, S().traditional) +
                  static_cast<float>(2 * OutlineFor(style));
  S().widths.Put(key, w, 1);
  return w;
}

void TextRenderer::SetHanVariant(bool traditional) {
  // The same characters take other shapes in the other face.
  Redraw::Assign(S().traditional, traditional);
}
bool TextRenderer::hanTraditional() {
  return S().traditional;
}
std::uint64_t TextRenderer::RasterizationCount() {
  return S().rasterizations;
}

void TextRenderer::ClearCache() {
  S().renders.Clear();
  S().widths.Clear();
  S().extents.Clear();
}

}  // namespace fv
