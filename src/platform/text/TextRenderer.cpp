#include "platform/text/TextRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <map>

#include "platform/core/Log.h"

namespace fv {
namespace {

struct State {
  bool ready = false;
  bool traditional = false;
  std::uint64_t rasterizations = 0;
  std::map<int, TTF_Font*> fonts;
  std::map<std::string, std::shared_ptr<const RenderedText>> cache;
};
State& S() {
  static State s;
  return s;
}
constexpr const char* kLatin = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

TTF_Font* FontFor(int size) {
  auto& f = S().fonts[size];
  if (!f) f = TTF_OpenFont(kLatin, size);
  return f;
}

}  // namespace

RenderedText::~RenderedText() { SDL_FreeSurface(surface); }

bool TextRenderer::Init(std::string* error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  if (!FontFor(32)) {
    if (error) *error = "Noto Sans not found; install the Debian package fonts-noto-core";
    return false;
  }
  S().ready = true;
  return true;
}

void TextRenderer::Shutdown() {
  S().cache.clear();
  for (auto& [size, f] : S().fonts) TTF_CloseFont(f);
  S().fonts.clear();
  S().ready = false;
}

bool TextRenderer::ready() { return S().ready; }

std::shared_ptr<const RenderedText> TextRenderer::Render(const std::string& utf8,
                                                         const TextStyle& style) {
  std::string key = utf8 + '\x1f' + std::to_string(style.pixelSize);
  if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
  auto out = std::make_shared<RenderedText>();
  TTF_Font* f = FontFor(static_cast<int>(style.pixelSize));
  SDL_Surface* s = nullptr;
  if (f && !utf8.empty()) {
    ++S().rasterizations;
    s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  }
  if (s) {
    out->surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
  } else {
    out->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, static_cast<int>(style.pixelSize), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  }
  out->width = out->surface->w;
  out->height = out->surface->h;
  out->preferredWidth = static_cast<float>(out->width);
  S().cache[key] = out;
  return out;
}

float TextRenderer::PreferredWidth(const std::string& utf8, const TextStyle& style) {
  return Render(utf8, style)->preferredWidth;
}

void TextRenderer::SetHanVariant(bool traditional) { S().traditional = traditional; }
bool TextRenderer::hanTraditional() { return S().traditional; }
std::uint64_t TextRenderer::RasterizationCount() { return S().rasterizations; }
void TextRenderer::ClearCache() { S().cache.clear(); }

}  // namespace fv
