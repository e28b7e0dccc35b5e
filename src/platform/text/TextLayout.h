#pragma once
// Lays text out without drawing it: paragraphs, bidi levels, a font per script run, line
// breaks at the wrap width, and each line's runs in the order they appear on screen.

#include <string>
#include <vector>

#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextRenderer.h"

namespace fv {

// A stretch of one line drawn with one font call, already in display order.
struct GlyphRun {
  std::string utf8;  // as the font must receive it (reversed and mirrored for RTL non-Arabic)
  TTF_Font* font = nullptr;
  TextAttributes look;
  int x = 0;  // from the line's left edge, pixels
  int width = 0;
};

// One laid-out line: its runs left to right and its vertical metrics.
struct LayoutLine {
  std::vector<GlyphRun> runs;
  int width = 0;
  int left = 0, top = 0;  // placement in the bitmap after alignment and line spacing
  int ascent = 0;         // baseline below the line's top
  int height = 0;         // line box height before line spacing
};

// The whole text laid out: lines top to bottom and the bitmap size they need.
struct Layout {
  std::vector<LayoutLine> lines;
  int width = 0, height = 0;
  float preferredWidth = 0;
};

// Builds layouts; only measures, never rasterizes.
class TextLayout {
 public:
  // Lays out `utf8` in `style`; Han characters use the traditional face when `traditional`.
  static Layout Build(const std::string& utf8, const TextStyle& style, bool traditional);
  // The unwrapped width only (cheaper: no line breaking, no run ordering).
  static float MeasurePreferred(const std::string& utf8, const TextStyle& style, bool traditional);
};

}  // namespace fv
