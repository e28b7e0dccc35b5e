#pragma once
// A label: text drawn inside an element's rectangle.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/text/TextRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace fv {

// Text in the element's rectangle, sized in canvas units, placed by one of nine anchors,
// wrapped at the rectangle's width unless told to overflow. Rich-text tags (<color>, <b>,
// <size>) are honoured. Rendered at the frame's pixel size and kept until something that
// shows changes, so an unchanged label costs nothing per frame.
class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };

  Text();
  ~Text() override;
  const char* TypeName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Font size in canvas units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrap horizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrap w) { wrap_ = w; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { richText_ = on; }

  // The width the text needs on one line, in canvas units (independent of the frame size).
  float preferredWidth() const;
  // The height of the text wrapped at the rectangle's width, in canvas units.
  float preferredHeight() const;
  Vector2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }

  void Draw(float groupAlpha) override;

 private:
  TextStyle StyleAt(float pixelsPerUnit, float wrapUnits) const;
  void DropTexture();

  std::string text_;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap wrap_ = HorizontalWrap::Wrap;
  float lineSpacing_ = 1;
  bool richText_ = true;

  // What was last drawn, so an unchanged label reuses its texture.
  std::string drawnText_;
  TextStyle drawnStyle_{};
  std::shared_ptr<const RenderedText> rendered_;
  SDL_Texture* texture_ = nullptr;
  uint32_t textureGeneration_ = 0;
};

}  // namespace fv
