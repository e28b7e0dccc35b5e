#include "platform/ui/Text.h"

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
    SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

TextStyle Text::StyleAt(float pixelsPerUnit, float wrapUnits) const {
  TextStyle s;
  s.pixelSize = static_cast<float>(fontSize_) * pixelsPerUnit;
  const Color c = color();
  s.color = {c.r, c.g, c.b, 1};  // alpha is applied when drawing, so fades reuse the bitmap
  s.bold = bold_;
  const float fx = AnchorFractionX(alignment_);
  s.align = fx == 0 ? TextStyle::Align::Left
                    : (fx == 1 ? TextStyle::Align::Right : TextStyle::Align::Center);
  s.wrapWidth = wrapUnits > 0 ? wrapUnits * pixelsPerUnit : 0;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  return s;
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
  const TextStyle style = StyleAt(s, wrap_ == HorizontalWrap::Wrap ? r.width : 0);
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
  const Rect block{r.x + (r.width - w) * AnchorFractionX(alignment_),
                   r.y + (r.height - h) * AnchorFractionY(alignment_), w, h};
  // The colour is baked into the bitmap; only the state tint and alpha are applied here.
  const Color st = stateTint();
  DrawInLocalRect(texture_, nullptr, block, {st.r, st.g, st.b, tint.a});
}

}  // namespace fv
