#pragma once
// The base of every drawable user-interface element.

#include <SDL.h>

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Redraw.h"
#include "platform/ui/UiKind.h"

namespace fv {

class RectTransform;

// A drawable element with a colour and alpha that can catch pointer raycasts. An element may
// decide per tap whether it catches it (a mask with a hole lets taps through the hole).
class Graphic : public Component {
 public:
  static constexpr uint8_t kKind = kGraphicKind;
  Graphic() { SetKind(kKind); }
  const char* TypeName() const override { return "Graphic"; }

  Color color() const { return color_; }
  void SetColor(Color c) { Redraw::Assign(color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { Redraw::Assign(color_.a, a); }
  // Whether raycasts can hit this element at all.
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  RectTransform* rectTransform() const;

  // Asked for every raycast that falls inside the rectangle: false lets the tap through.
  // The default consults the hook, if any.
  virtual bool IsRaycastLocationValid(Vector2 screen) const;
  void SetHitTest(std::function<bool(Vector2 screen)> test) { hitTest_ = std::move(test); }

  // A colour multiplier applied when drawing, owned by the control that shows states
  // through this graphic (a button's pressed and disabled looks).
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { Redraw::Assign(stateTint_, tint); }
  // Whether pictures draw washed to grey, owned like the tint (a disabled button).
  bool stateGrey() const { return stateGrey_; }
  void SetStateGrey(bool on) { Redraw::Assign(stateGrey_, on); }

  // Draws the element; `groupAlpha` is the product of the canvas groups above it.
  virtual void Draw(float /*groupAlpha*/) {}
  // The size the content would like, in canvas units (layout groups that control sizes).
  virtual Vector2 preferredSize() const { return {}; }

 protected:
  // The colour to draw with: own colour, state tint and group alpha combined.
  Color DrawColor(float groupAlpha) const;
  // Draws `texture` (null: a plain colour) so that `src` (null: all of it) covers the part
  // `local` of this element's rectangle, following its rotation, scale and mirroring.
  void DrawInLocalRect(SDL_Texture* texture, const SDL_Rect* src, const Rect& local, Color tint,
                       bool flipX = false) const;
  // The rectangle's drawn size in screen pixels at layout scale (animated scales excluded,
  // so an opening panel does not rasterize its art every frame).
  static int PixelsFor(float canvasUnits);
  // A one-pixel white texture for plain colour fills.
  static SDL_Texture* WhiteTexture();

 private:
  Color color_{};
  Color stateTint_{};
  bool stateGrey_ = false;
  bool raycastTarget_ = true;
  std::function<bool(Vector2)> hitTest_;
};

}  // namespace fv
