// Draws the page's home-screen icons: one picture of the game's art centred on a square of the
// game's ground colour, at every size phones ask for.
//
// Usage: flintvale_webicons ART.svg RRGGBB OUT_DIR
// Writes icon-SIZE.png (the picture large, for launchers that show the square as it is) and
// maskable-SIZE.png (the picture inside the middle 60 %, which survives any launcher's mask).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Kind {
  const char* prefix;
  double artShare;  // of the side, for the picture's longer side
};

constexpr Kind kKinds[] = {{"icon", 0.80}, {"maskable", 0.60}};
constexpr int kSizes[] = {96, 144, 180, 192, 512};

bool Write(const std::string& svg, Uint32 rgb, const Kind& kind, int size, const std::string& out) {
  SDL_RWops* file = SDL_RWFromFile(svg.c_str(), "rb");
  if (!file) return false;
  // The longer side fills the share; nanosvg keeps the aspect when one side is 0.
  const int side = static_cast<int>(size * kind.artShare);
  SDL_Surface* probe = IMG_LoadSizedSVG_RW(file, side, 0);
  SDL_RWclose(file);
  if (!probe) return false;
  const bool tall = probe->h > probe->w;
  SDL_FreeSurface(probe);
  file = SDL_RWFromFile(svg.c_str(), "rb");
  SDL_Surface* art = IMG_LoadSizedSVG_RW(file, tall ? 0 : side, tall ? side : 0);
  SDL_RWclose(file);
  if (!art) return false;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff));
  SDL_Rect at{(size - art->w) / 2, (size - art->h) / 2, art->w, art->h};
  SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(art, nullptr, icon, &at);
  const bool saved = IMG_SavePNG(icon, out.c_str()) == 0;
  SDL_FreeSurface(art);
  SDL_FreeSurface(icon);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: flintvale_webicons ART.svg RRGGBB OUT_DIR\n");
    return 2;
  }
  const std::string svg = argv[1], out = argv[3];
  const Uint32 rgb = static_cast<Uint32>(std::strtoul(argv[2], nullptr, 16));
  for (const Kind& kind : kKinds) {
    for (int size : kSizes) {
      const std::string file = out + "/" + kind.prefix + "-" + std::to_string(size) + ".png";
      if (!Write(svg, rgb, kind, size, file)) {
        std::fprintf(stderr, "flintvale_webicons: cannot draw %s from %s: %s\n", file.c_str(),
                     svg.c_str(), SDL_GetError());
        return 1;
      }
    }
  }
  return 0;
}
