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

// Text in the element's rectangle, sized in canvas units, placed by one of nine anchors.
// Every label fits its rectangle: it shrinks (down to its minimum size) until it fits on one
// line, and only when that is not enough wraps at the rectangle's width, at the largest size
// whose lines fit its height; a label told to overflow only shrinks. Rich-text tags (<color>,
// <b>, <size>) are honoured. Rendered at the frame's pixel size and kept until something that
// shows changes, so an unchanged label costs nothing per frame.
class Text : public Graphic {
 public:
  enum class HorizontalWrap { Wrap, Overflow };

  Text();
  ~Text() override;
  const char* TypeName() const override { return "Text"; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { Redraw::Assign(text_, std::move(text)); }
  // Font size in canvas units.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { Redraw::Assign(fontSize_, size); }
  bool bold() const { return bold_; }
  void SetBold(bool on) { Redraw::Assign(bold_, on); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { Redraw::Assign(alignment_, a); }
  HorizontalWrap horizontalOverflow() const { return wrap_; }
  void SetHorizontalOverflow(HorizontalWrap w) { Redraw::Assign(wrap_, w); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { Redraw::Assign(lineSpacing_, s); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { Redraw::Assign(richText_, on); }
  // The display look of titles, counters and world labels: the rounded face with an outline.
  bool display() const { return display_; }
  void SetDisplay(bool on) { Redraw::Assign(display_, on); }
  // Below this share of its font size a label would no longer read at a glance.
  static constexpr float kMinFitFraction = 0.6f;
  // The smallest size anything a player must read is drawn at, canvas units: 11 pixels on a
  // 540×960 screen, whose canvas draws half a pixel a unit. A fit never shrinks below it.
  static constexpr int kReadableSize = 22;
  // The smallest size the fit may shrink to, canvas units; 0 (the default) means
  // kMinFitFraction of the font size, and never below kReadableSize (nor above the size).
  // Body text (descriptions, bubbles, the story, tips) sets it to its font size: it wraps at
  // one size and its box grows, so it reads the same from one step or language to the next.
  int minFontSize() const;
  void SetMinFontSize(int size) { Redraw::Assign(minFontSize_, size); }

  // How the label sits in its rectangle at a pixel density (pixels per canvas unit).
  struct Fit {
    float pixelSize = 0;  // the font size drawn, pixels
    bool wrapped = false;
    int width = 0, height = 0;  // the laid-out text, pixels
    bool fits = true;  // false only when even the smallest size spills out of the rectangle
  };
  // The fit is measured, not drawn, and kept until the text, the rectangle or the look changes.
  const Fit& FitAt(float pixelsPerUnit) const;

  // The width the text needs on one line, in canvas units (independent of the frame size).
  float preferredWidth() const;
  // The height of the text wrapped at the rectangle's width, in canvas units.
  float preferredHeight() const;
  Vector2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
  // The style the label is drawn with at a density: its fit's size, wrapped at the box's width
  // when the fit wraps (the lines a player reads are TextLayout's of it).
  TextStyle FittedStyle(float pixelsPerUnit) const;

  void Draw(float groupAlpha) override;

 private:
  TextStyle StyleAt(float pixelsPerUnit, float wrapUnits) const;
  // The horizontal alignment as placed: mirrored with a mirrored layout.
  float AlignX() const;
  void DropTexture();

  std::string text_;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap wrap_ = HorizontalWrap::Wrap;
  float lineSpacing_ = 1;
  bool richText_ = true;
  bool display_ = false;
  int minFontSize_ = 0;

  // The last fit and what it was measured for.
  struct FitInputs {
    float pixelsPerUnit = -1, width = 0, height = 0;
    int fontSize = 0, minFontSize = 0;
    bool bold = false, richText = false, wrap = false, traditional = false, display = false;
    float lineSpacing = 0;
    bool operator==(const FitInputs&) const = default;
  };
  mutable std::string fitText_;
  mutable FitInputs fitInputs_;
  mutable Fit fit_;

  // What was last drawn, so an unchanged label reuses its texture.
  std::string drawnText_;
  TextStyle drawnStyle_{};
  std::shared_ptr<const RenderedText> rendered_;
  SDL_Texture* texture_ = nullptr;
  uint32_t textureGeneration_ = 0;
};

}  // namespace fv
