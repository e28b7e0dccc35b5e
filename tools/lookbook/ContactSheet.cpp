// Lays screenshots out on one page, each scaled into a cell with its name under it, so a
// whole language at one screen size can be looked at in one go.

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/TextRenderer.h"

namespace {

// A thumbnail's width on the sheet, pixels; its height follows the shot's shape.
constexpr int kCellWidth = 270;
// Space between cells and along the page's edges.
constexpr int kGap = 12;
constexpr int kCaptionHeight = 40;
constexpr float kCaptionPixels = 17;
constexpr float kHeadingPixels = 30;
// Takes the place of the top gap when there is a title.
constexpr int kHeadingHeight = 56;
constexpr SDL_Color kPage{46, 40, 36, 255};

// A page filled with the background colour, or null when it can't be created; the caller frees it.
SDL_Surface* Blank(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, kPage.r, kPage.g, kPage.b, kPage.a));
  return s;
}

// Centres the text in the given width: 100 pixels of text in a 270 cell at x 12 start at 97. Text
// that can't be rendered is left out and the sheet goes on without it.
void PutText(SDL_Surface* page, const std::string& text, float pixels, int x, int y, int width) {
  fv::TextStyle style;
  style.pixelSize = pixels;
  style.color = {1.0f, 0.96f, 0.86f, 1};
  style.align = fv::TextStyle::Align::Center;
  style.wrapWidth = static_cast<float>(width);
  style.richText = false;
  const auto rendered = fv::TextRenderer::Render(text, style);
  if (!rendered || !rendered->surface) return;
  SDL_Rect to{x + (width - rendered->width) / 2, y, rendered->width, rendered->height};
  SDL_SetSurfaceBlendMode(rendered->surface, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(rendered->surface, nullptr, page, &to);
}

// The picture reduced to w × h by averaging every source pixel a target pixel covers: picking
// pixels, as a scaled blit does, drops thin strokes and outlines.
SDL_Surface* Shrink(SDL_Surface* src, int w, int h) {
  // The source must hold four bytes a pixel, since the loops below step through it that way; main
  // converts each shot first. The caller frees the result.
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!dst) return nullptr;
  SDL_LockSurface(src);
  SDL_LockSurface(dst);
  const auto* in = static_cast<const Uint8*>(src->pixels);
  auto* outPixels = static_cast<Uint8*>(dst->pixels);
  for (int y = 0; y < h; ++y) {
    // Source rows for this target row, end excluded: from 1920 rows to 480, row 1 averages rows 4
    // to 7. When enlarging, the range could be empty, so at least one row is taken and the count
    // below is never zero.
    const int y0 = y * src->h / h, y1 = std::max(y0 + 1, (y + 1) * src->h / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * src->w / w, x1 = std::max(x0 + 1, (x + 1) * src->w / w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy) {
        // Rows are found by pitch because a surface may pad them beyond width times four.
        const Uint8* row = in + sy * src->pitch;
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
      }
      const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      Uint8* px = outPixels + y * dst->pitch + x * 4;
      for (int c = 0; c < 4; ++c) px[c] = static_cast<Uint8>(sum[c] / count);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(src);
  return dst;
}

}  // namespace

// Returns 2 when text rendering can't start and 1 when a shot can't be read or the sheet can't be
// made or written.
int main(int argc, char** argv) {
  CLI::App app{"Lays PNG screenshots out on one contact sheet with their names"};
  std::string out, heading;
  int columns = 8;
  std::vector<std::string> shots;
  app.add_option("--out", out, "the sheet to write (PNG)")->required();
  app.add_option("--title", heading, "a line over the grid");
  app.add_option("--columns", columns, "thumbnails a row")->check(CLI::Range(1, 40));
  app.add_option("shots", shots, "the screenshots, in order")->required();
  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (!fv::TextRenderer::Init(&error)) {
    std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
    return 2;
  }
  std::vector<SDL_Surface*> images;
  int cellHeight = 0;
  for (const std::string& path : shots) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
      std::fprintf(stderr, "contact sheet: cannot read %s: %s\n", path.c_str(), IMG_GetError());
      return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    images.push_back(rgba);
    // The tallest thumbnail sets the height of every cell: a 1080 × 1920 shot gives 480.
    cellHeight =
        std::max(cellHeight,
                 static_cast<int>(std::lround(1.0 * kCellWidth * rgba->h / std::max(1, rgba->w))));
  }
  const int n = static_cast<int>(images.size());
  // Three shots with eight columns asked for make a sheet three wide, without empty space at the
  // right.
  columns = std::min(columns, std::max(1, n));
  // Rounds up: 10 shots in 8 columns need 2 rows.
  const int rows = (n + columns - 1) / columns;
  const int top = heading.empty() ? kGap : kHeadingHeight;
  // Eight columns make 12 + 8 × 282 = 2268 pixels.
  const int w = kGap + columns * (kCellWidth + kGap);
  const int h = top + rows * (cellHeight + kCaptionHeight + kGap) + kGap;
  SDL_Surface* page = Blank(w, h);
  if (!page) return 1;
  if (!heading.empty()) PutText(page, heading, kHeadingPixels, 0, 12, w);
  for (int i = 0; i < n; ++i) {
    SDL_Surface* img = images[static_cast<size_t>(i)];
    // Cells fill row by row: with 8 columns, shot 9 (counted from 0) lands in column 1 of row 1,
    // at x 294.
    const int x = kGap + (i % columns) * (kCellWidth + kGap);
    const int y = top + (i / columns) * (cellHeight + kCaptionHeight + kGap);
    const int th = static_cast<int>(std::lround(1.0 * kCellWidth * img->h / img->w));
    // Lower shots are centred in the cell: a 1920 × 1080 one is 152 high and sits 164 down in a
    // cell of 480.
    SDL_Rect to{x, y + (cellHeight - th) / 2, kCellWidth, th};
    SDL_Surface* thumb = Shrink(img, to.w, to.h);
    if (thumb) {
      // Copies the pixels as they are, alpha included, instead of mixing them with the page.
      SDL_SetSurfaceBlendMode(thumb, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(thumb, nullptr, page, &to);
      SDL_FreeSurface(thumb);
    }
    const std::string name = std::filesystem::path(shots[static_cast<size_t>(i)]).stem().string();
    // Measured from the cell's bottom, not the thumbnail's, so captions in a row line up; drawn
    // even if the thumbnail failed.
    PutText(page, name, kCaptionPixels, x, y + cellHeight + 4, kCellWidth);
    SDL_FreeSurface(img);
  }
  const bool ok = IMG_SavePNG(page, out.c_str()) == 0;
  SDL_FreeSurface(page);
  fv::TextRenderer::Shutdown();
  if (!ok) {
    std::fprintf(stderr, "contact sheet: cannot write %s: %s\n", out.c_str(), IMG_GetError());
    return 1;
  }
  return 0;
}
