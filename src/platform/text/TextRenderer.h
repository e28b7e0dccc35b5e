#pragma once
// Turns UTF-8 text in any of the game's six languages into pixels: rich-text tags, bidi,
// a font per script run, shaping, wrapping and alignment, with the results cached.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace fv {

// How a piece of text is drawn; part of the cache key, so equal styles share one render.
struct TextStyle {
  float pixelSize = 32;
  Color color{};
  bool bold = false;
  enum class Align { Left, Center, Right } align = Align::Left;
  float wrapWidth = 0;  // pixels; 0 = no wrap
  float lineSpacing = 1;
  bool richText = true;  // honour <color=#RRGGBB>, <b>, <size=N>
  // The display look: Latin letters in the rounded display face, every glyph ringed by a dark
  // outline with a drop below, so it reads over any ground.
  bool display = false;
  bool operator==(const TextStyle&) const = default;
};

// A finished bitmap of text. The surface is never null: empty text gives a transparent surface
// one pixel wide and one line high, so callers can always make a texture from it.
struct RenderedText {
  SDL_Surface* surface = nullptr;  // RGBA32, owned
  int width = 0, height = 0;
  float preferredWidth = 0;  // unwrapped width in pixels
  RenderedText() = default;
  RenderedText(const RenderedText&) = delete;
  RenderedText& operator=(const RenderedText&) = delete;
  ~RenderedText();
};

// The text drawing service every widget goes through.
class TextRenderer {
 public:
  // Opens the fonts; a missing font gives false and an error naming the Debian package to install.
  static bool Init(std::string* error);
  // Closes the fonts and drops every cached render.
  static void Shutdown();
  static bool ready();

  // Draws `utf8` in `style`, or hands back the cached bitmap of an earlier identical request.
  static std::shared_ptr<const RenderedText> Render(const std::string& utf8,
                                                    const TextStyle& style);
  // The size in pixels of the laid-out text (its widest line and all its lines), without
  // drawing it: what the fit rule of labels asks about candidate sizes.
  struct Extent {
    int width = 0, height = 0;
  };
  static Extent Measure(const std::string& utf8, const TextStyle& style);
  // The width the text needs on one line (per paragraph, the widest), without drawing it.
  static float PreferredWidth(const std::string& utf8, const TextStyle& style);
  // Which CJK face draws Han characters; the current language decides.
  static void SetHanVariant(bool traditional);
  static bool hanTraditional();

  // How many times glyphs were rasterized since start: stays flat while labels are unchanged.
  static std::uint64_t RasterizationCount();
  // Forgets every cached render (fonts stay open).
  static void ClearCache();
};

}  // namespace fv
