#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fv {

Text::Text() {
  SetColor({0.196f, 0.196f, 0.196f, 1});
}

Text::~Text() {
  DropTexture();
}

void Text::DropTexture() {
  // A texture of an earlier renderer was destroyed with it.
  if (texture_ && Graphics::ready() && textureGeneration_ == Graphics::generation())
    Graphics::DestroyTexture(texture_);
  texture_ = nullptr;
}

TextStyle Text::StyleAt(float pixelsPerUnit, float wrapUnits) const {
  TextStyle s;
  s.pixelSize = static_cast<float>(fontSize_) * pixelsPerUnit;
  const Color c = color();
  s.color = {c.r, c.g, c.b, 1};  // alpha is applied when drawing, so fades reuse the bitmap
  s.bold = bold_;
  const float fx = AlignX();
  s.align = fx == 0 ? TextStyle::Align::Left
                    : (fx == 1 ? TextStyle::Align::Right : TextStyle::Align::Center);
  // Lines break a little inside the box: a line's ink (a last glyph's overhang) measures up to a
  // few pixels wider than the advances the breaking adds up.
  s.wrapWidth = wrapUnits > 0 ? std::max(1.0f, wrapUnits * pixelsPerUnit * 0.99f - 1.0f) : 0;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.display = display_;
  return s;
}

float Text::AlignX() const {
  // Read right to left, a label starts at the right: its alignment mirrors with its place.
  const float fx = AnchorFractionX(alignment_);
  const RectTransform* rt = rectTransform();
  return rt && rt->mirrored() ? 1 - fx : fx;
}

int Text::minFontSize() const {
  const int least =
      minFontSize_ > 0
          ? minFontSize_
          : static_cast<int>(std::ceil(static_cast<float>(fontSize_) * kMinFitFraction));
  return std::clamp(std::max(least, kReadableSize), 1, std::max(1, fontSize_));
}

const Text::Fit& Text::FitAt(float pixelsPerUnit) const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const FitInputs in{pixelsPerUnit,
                     r.width,
                     r.height,
                     fontSize_,
                     minFontSize(),
                     bold_,
                     richText_,
                     wrap_ == HorizontalWrap::Wrap,
                     TextRenderer::hanTraditional(),
                     display_,
                     lineSpacing_};
  if (in == fitInputs_ && text_ == fitText_) return fit_;
  fitInputs_ = in;
  fitText_ = text_;
  // Half a pixel of slack: measured sizes are whole pixels, boxes are not.
  const float boxW = r.width * pixelsPerUnit + 0.5f, boxH = r.height * pixelsPerUnit + 0.5f;
  auto measure = [&](int size, bool wrap) {
    TextStyle st = StyleAt(pixelsPerUnit, wrap ? r.width : 0);
    st.pixelSize = static_cast<float>(size) * pixelsPerUnit;
    return TextRenderer::Measure(text_, st);
  };
  auto result = [&](int size, bool wrap, bool fits) {
    const TextRenderer::Extent e = measure(size, wrap);
    fit_ = {static_cast<float>(size) * pixelsPerUnit, wrap, e.width, e.height, fits};
    return fit_;
  };
  if (text_.empty() || r.width <= 0 || r.height <= 0) {
    // A box with no area is a placement point: the text shows at its own size around it.
    result(fontSize_, false, true);
    return fit_;
  }
  auto inBox = [&](const TextRenderer::Extent& e) { return e.width <= boxW && e.height <= boxH; };
  // The largest size in [lo, hi] for which `ok` holds, assuming it holds for every smaller one.
  auto largest = [](int lo, int hi, auto ok) {
    int found = -1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (ok(mid)) {
        found = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  };
  const int least = minFontSize();
  const int oneLine =
      largest(least, fontSize_, [&](int size) { return inBox(measure(size, false)); });
  if (oneLine > 0) {
    result(oneLine, false, true);
    return fit_;
  }
  if (wrap_ == HorizontalWrap::Overflow) {
    result(least, false, false);
    return fit_;
  }
  const int wrapped =
      largest(least, fontSize_, [&](int size) { return inBox(measure(size, true)); });
  if (wrapped > 0)
    result(wrapped, true, true);
  else
    result(least, true, false);
  return fit_;
}

TextStyle Text::FittedStyle(float pixelsPerUnit) const {
  const Fit& f = FitAt(pixelsPerUnit);
  const RectTransform* rt = rectTransform();
  TextStyle st = StyleAt(pixelsPerUnit, f.wrapped && rt ? rt->rect().width : 0);
  st.pixelSize = f.pixelSize;
  return st;
}

float Text::preferredWidth() const {
  if (text_.empty()) return 0;
  // Measured at one pixel per unit, so layouts do not shift with the window size.
  return TextRenderer::PreferredWidth(text_, StyleAt(1, 0));
}

float Text::preferredHeight() const {
  if (text_.empty()) return 0;
  const RectTransform* rt = rectTransform();
  const float wrap = wrap_ == HorizontalWrap::Wrap && rt ? rt->rect().width : 0;
  auto r = TextRenderer::Render(text_, StyleAt(1, wrap));
  return r ? static_cast<float>(r->height) : 0;
}

void Text::Draw(float groupAlpha) {
  const RectTransform* rt = rectTransform();
  if (!rt || text_.empty() || !Graphics::ready()) return;
  const Color tint = DrawColor(groupAlpha);
  if (tint.a <= 0) return;
  const Rect r = rt->rect();
  const float s = Canvas::scaleFactor();
  const TextStyle style = FittedStyle(s);
  if (!rendered_ || drawnText_ != text_ || !(drawnStyle_ == style)) {
    rendered_ = TextRenderer::Render(text_, style);
    drawnText_ = text_;
    drawnStyle_ = style;
    DropTexture();
  }
  if (!rendered_ || !rendered_->surface) return;
  if (!texture_ || textureGeneration_ != Graphics::generation()) {
    texture_ = SDL_CreateTextureFromSurface(Graphics::renderer(), rendered_->surface);
    textureGeneration_ = Graphics::generation();
    if (!texture_) return;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  const float w = static_cast<float>(rendered_->width) / s;
  const float h = static_cast<float>(rendered_->height) / s;
  const Rect block{r.x + (r.width - w) * AlignX(),
                   r.y + (r.height - h) * AnchorFractionY(alignment_), w, h};
  // The colour is baked into the bitmap; only the state tint and alpha are applied here.
  const Color st = stateTint();
  DrawInLocalRect(texture_, nullptr, block, {st.r, st.g, st.b, tint.a});
}

}  // namespace fv
