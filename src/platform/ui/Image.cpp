/*
 * Draws a rectangle filled with a sprite or a plain colour, whole or in part. Draw picks the path:
 * an unfilled or completely full picture goes out as one rectangle or, with a corner radius, as a
 * triangle fan, while a partial one becomes a cropped bar or a radial fan. All paths start from
 * the rectangle DrawRect works out, so keeping the sprite's proportions applies to each of them.
 * The two fan builders do their own conversion from local space to screen vertices.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"

namespace fv {

void Image::SetSprite(const std::string& assetPath) {
  sprite_ = Sprite::Load(assetPath);
}

void Image::SetFillAmount(float amount) {
  Redraw::Assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f));
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite_) return;
  // Point anchors, so the size is the sprite's whatever the parent measures.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(sprite_->pixelSize());
}

Vector2 Image::preferredSize() const {
  return sprite_ ? sprite_->pixelSize() : Vector2{};
}

// Scales by the smaller of the two ratios, so the whole sprite fits, and centres what is left
// over. A 200x100 sprite in a 100x100 rectangle gets k = 0.5, so it is drawn 100x50 with 25 units
// free above and below.
Rect Image::DrawRect() const {
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  if (!preserveAspect_ || !sprite_) return r;
  const Vector2 s = sprite_->pixelSize();
  // An empty sprite or rectangle has no proportions to keep, and a zero sprite side would divide
  // by zero below.
  if (s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float k = std::min(r.width / s.x, r.height / s.y);
  const float w = s.x * k, h = s.y * k;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

void Image::Draw(float groupAlpha) {
  if (!rectTransform()) return;
  const Color tint = DrawColor(groupAlpha);
  if (tint.a <= 0) return;
  const Rect r = DrawRect();
  Sprite* sprite = sprite_ && stateGrey() ? sprite_->Greyed().get() : sprite_.get();
  SDL_Texture* texture =
      sprite ? sprite->TextureFor(PixelsFor(r.width), PixelsFor(r.height)) : nullptr;
  // A sprite that yields no texture draws nothing. Without a sprite the null texture goes on, and
  // the rectangle is filled with the tint alone.
  if (sprite_ && !texture) return;
  if (type_ == Type::Simple || fillAmount_ >= 1) {
    if (cornerRadius_ > 0) {
      DrawRounded(texture, r, tint);
      return;
    }
    DrawInLocalRect(texture, nullptr, r, tint, flipWhenMirrored_ && rectTransform()->mirrored());
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Radial360) {
    DrawRadial(texture, r, tint);
    return;
  }
  int tw = 1, th = 1;
  if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const float f = fillAmount_;
  Rect part = r;
  SDL_Rect src{0, 0, tw, th};
  if (fillMethod_ == FillMethod::Horizontal) {
    part.width = r.width * f;
    // The source is cropped by the same fraction as the rectangle, so the picture is uncovered
    // rather than squeezed. At least one texel stays: 64 texels at 0.005 round to 0 and become 1.
    src.w = std::max(1, static_cast<int>(std::lround(tw * f)));
    // True when exactly one of right origin and mirrored layout holds, so the bar is then held at
    // the right edge. Rectangle and source must shift together to keep the picture still: at a
    // quarter of a 200-wide, 64-texel picture, part.x moves by 150 and src.x by 48.
    if ((fillOrigin_ == kFillOriginRight) != rectTransform()->mirrored()) {
      part.x = r.x + r.width - part.width;
      src.x = tw - src.w;
    }
  } else {
    part.height = r.height * f;
    src.h = std::max(1, static_cast<int>(std::lround(th * f)));
    // SDL's texture rows run top-down: the bottom of the picture is its last rows.
    if (fillOrigin_ == kFillOriginTop)
      part.y = r.y + r.height - part.height;
    else
      src.y = th - src.h;
  }
  DrawInLocalRect(texture, texture ? &src : nullptr, part, tint);
}

void Image::DrawRounded(SDL_Texture* texture, const Rect& r, Color tint) const {
  if (!Graphics::ready()) return;
  if (!texture) texture = WhiteTexture();
  if (!texture) return;
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr int kCornerSteps = 10;
  // Limited to half the shorter side so that neighbouring corners cannot overlap: a radius of 30
  // on a 100x40 rectangle becomes 20.
  const float radius = std::min({cornerRadius_, r.width / 2, r.height / 2});
  const Transform* t = gameObject()->transform();
  const float screenH = static_cast<float>(Screen::height());
  const SDL_Color col{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  auto vertex = [&](float x, float y) {
    const float u = (x - r.x) / r.width, v = (y - r.y) / r.height;
    const Vector2 p = t->TransformPoint(Vector3{x, y, 0}).xy();
    // Local and screen positions have y up, while SDL's window and texture coordinates run down,
    // so both y and v are flipped.
    return SDL_Vertex{SDL_FPoint{p.x, screenH - p.y}, col, SDL_FPoint{u, 1 - v}};
  };
  // A fan from the middle round the rim: each corner a quarter circle, counter-clockwise from
  // the bottom right.
  std::vector<SDL_Vertex> verts{vertex(r.x + r.width / 2, r.y + r.height / 2)};
  // The order of the centres must match the start angles below, which begin at -90 degrees and
  // advance a quarter turn per corner; otherwise the rim would cross itself.
  const std::array<Vector2, 4> centres{Vector2{r.x + r.width - radius, r.y + radius},
                                       Vector2{r.x + r.width - radius, r.y + r.height - radius},
                                       Vector2{r.x + radius, r.y + r.height - radius},
                                       Vector2{r.x + radius, r.y + radius}};
  for (size_t c = 0; c < 4; ++c) {
    const float from = -kPi / 2 + kPi / 2 * static_cast<float>(c);
    for (int i = 0; i <= kCornerSteps; ++i) {
      const float a = from + kPi / 2 * static_cast<float>(i) / kCornerSteps;
      verts.push_back(
          vertex(centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)));
    }
  }
  std::vector<int> indices;
  const int rim = static_cast<int>(verts.size()) - 1;
  for (int i = 1; i <= rim; ++i) {
    indices.push_back(0);
    indices.push_back(i);
    // Vertex 0 is the middle, so the last triangle wraps to vertex 1 to close the rim.
    indices.push_back(i == rim ? 1 : i + 1);
  }
  Graphics::DrawGeometry(texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
}

// Builds a fan from the centre through the start point, the square corners the sweep passes and
// the end point. A quarter clockwise from the top gives the rim (0,1), (1,1), (1,0), hence two
// triangles.
void Image::DrawRadial(SDL_Texture* texture, const Rect& r, Color tint) const {
  if (!Graphics::ready()) return;
  if (!texture) texture = WhiteTexture();
  if (!texture) return;
  constexpr float kPi = std::numbers::pi_v<float>;
  // Angles in the rectangle's own square (-1..1 on both axes), y up.
  const std::array<float, 4> startAngles{-kPi / 2, 0, kPi / 2, kPi};
  const float start = startAngles[static_cast<size_t>(std::clamp(fillOrigin_, 0, 3))];
  // With y up, positive angles run counter-clockwise, so a clockwise sweep is negative.
  const float sweep = 2 * kPi * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  auto onSquare = [](float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    // Dividing by the larger component pushes the direction out to the square's edge: 45 degrees
    // lands on (1,1). Sine and cosine are never both zero, so m is above zero.
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return Vector2{dx / m, dy / m};
  };
  std::vector<Vector2> rim{onSquare(start)};
  // Include every square corner inside the sweep so the fan follows the rectangle's edge.
  constexpr int kSteps = 4;
  const float step = kPi / 2;
  // The nearest diagonal at or below the start angle; a start of 90 degrees gives 45. The loop
  // then tries enough quarter turns on both sides to cover a full sweep in either direction.
  const float firstCorner = std::floor((start - kPi / 4) / step) * step + kPi / 4;
  for (int i = -kSteps; i <= 2 * kSteps; ++i) {
    const float a = firstCorner + step * static_cast<float>(i);
    const float rel = sweep < 0 ? start - a : a - start;
    // Strict bounds leave out the two ends, which are added separately.
    if (rel > 0 && rel < std::fabs(sweep)) rim.push_back(onSquare(a));
  }
  // The loop collects corners by rising angle, which is backwards for a clockwise sweep, so they
  // are sorted by distance travelled from the start. The start point stays outside the sort, and
  // the end point is added after it to remain last.
  std::sort(rim.begin() + 1, rim.end(), [&](Vector2 p, Vector2 q) {
    auto rel = [&](Vector2 v) {
      float d = std::atan2(v.y, v.x) - start;
      if (sweep < 0) d = -d;
      while (d < 0) d += 2 * kPi;
      return d;
    };
    return rel(p) < rel(q);
  });
  rim.push_back(onSquare(start + sweep));

  const Transform* t = gameObject()->transform();
  const float screenH = static_cast<float>(Screen::height());
  const SDL_Color col{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  auto vertex = [&](Vector2 sq) {
    const float u = (sq.x + 1) * 0.5f, v = (sq.y + 1) * 0.5f;
    const Vector2 p = t->TransformPoint(Vector3{r.x + u * r.width, r.y + v * r.height, 0}).xy();
    return SDL_Vertex{SDL_FPoint{p.x, screenH - p.y}, col, SDL_FPoint{u, 1 - v}};
  };
  std::vector<SDL_Vertex> verts{vertex({0, 0})};
  for (Vector2 p : rim) verts.push_back(vertex(p));
  std::vector<int> indices;
  // Unlike the rounded fan, this one does not close back to its first rim point; the gap is the
  // unfilled part.
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    indices.push_back(0);
    indices.push_back(static_cast<int>(i));
    indices.push_back(static_cast<int>(i + 1));
  }
  Graphics::DrawGeometry(texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
}

}  // namespace fv
