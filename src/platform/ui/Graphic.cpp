#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fv {

RectTransform* Graphic::rectTransform() const {
  return AsUi<RectTransform>(gameObject()->transform());
}

bool Graphic::IsRaycastLocationValid(Vector2 screen) const {
  return !hitTest_ || hitTest_(screen);
}

Color Graphic::DrawColor(float groupAlpha) const {
  return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
          color_.a * stateTint_.a * groupAlpha};
}

int Graphic::PixelsFor(float canvasUnits) {
  // At least one pixel, so thin shapes don't vanish: at scale 0.5, 3 units give 1.5, rounded to 2,
  // while 0 units give 1.
  return std::max(1, static_cast<int>(std::lround(std::fabs(canvasUnits) * Canvas::scaleFactor())));
}

SDL_Texture* Graphic::WhiteTexture() {
  static SDL_Texture* texture = nullptr;
  static uint32_t generation = 0;
  if (!Graphics::ready()) return nullptr;
  // If creation fails the pointer stays null, so the next call tries again.
  if (!texture || generation != Graphics::generation()) {
    // The old texture died with its renderer.
    texture = SDL_CreateTexture(Graphics::renderer(), SDL_PIXELFORMAT_RGBA32,
                                SDL_TEXTUREACCESS_STATIC, 1, 1);
    generation = Graphics::generation();
    if (!texture) return nullptr;
    const uint32_t white = 0xffffffffu;
    SDL_UpdateTexture(texture, nullptr, &white, 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

void Graphic::DrawInLocalRect(SDL_Texture* texture, const SDL_Rect* src, const Rect& local,
                              Color tint, bool flipX) const {
  if (!Graphics::ready() || tint.a <= 0 || local.width == 0 || local.height == 0) return;
  if (!texture) texture = WhiteTexture();
  if (!texture) return;
  const Placement2D place = gameObject()->transform()->WorldPlacement2D();
  const Vector2 bl = place.Apply(local.x, local.y);
  const Vector2 br = place.Apply(local.x + local.width, local.y);
  const Vector2 tl = place.Apply(local.x, local.y + local.height);
  const Vector2 u = br - bl, v = tl - bl;
  float w = u.Length(), h = v.Length();
  if (w < 0.01f || h < 0.01f) return;
  if (!src) {
    // A picture made at the rounded size is copied at that size rather than scaled by less than
    // a pixel, which the software renderer does pixel by pixel.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    if (std::fabs(w - static_cast<float>(tw)) < 1 && std::fabs(h - static_cast<float>(th)) < 1) {
      w = static_cast<float>(tw);
      h = static_cast<float>(th);
    }
  }
  // Screen space is y-up here and y-down in SDL, so a counter-clockwise rotation becomes a
  // clockwise SDL angle; a mirrored placement flips the picture instead.
  const float angle = -std::atan2(u.y, u.x) * 180.0f / std::numbers::pi_v<float>;
  const bool mirrored = u.x * v.y - u.y * v.x < 0;
  const Vector2 c = (tl + br) * 0.5f;
  const float sdlCy = static_cast<float>(Screen::height()) - c.y;
  const SDL_FRect dst{c.x - w * 0.5f, sdlCy - h * 0.5f, w, h};
  const int flip = (mirrored ? SDL_FLIP_VERTICAL : 0) | (flipX ? SDL_FLIP_HORIZONTAL : 0);
  Graphics::DrawTexture(texture, src, dst, angle, SDL_FPoint{w * 0.5f, h * 0.5f}, tint,
                        static_cast<SDL_RendererFlip>(flip));
}

}  // namespace fv
