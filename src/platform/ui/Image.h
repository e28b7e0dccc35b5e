#pragma once
// A picture (or a plain colour) filling an element's rectangle, whole or partly filled.

#include <memory>

#include "platform/ui/Graphic.h"

namespace fv {

class Sprite;

// Shows a sprite tinted by its colour; without a sprite it fills its rectangle with the
// colour. Filled images show only `fillAmount` of the picture: a bar growing from one edge
// or a clock-hand sweep around the centre.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right (the other way round where the layout mirrors, so a bar fills
  // from the reading side). Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
  // (where the sweep starts).
  static constexpr int kFillOriginLeft = 0, kFillOriginRight = 1;
  static constexpr int kFillOriginBottom = 0, kFillOriginTop = 1;

  const char* TypeName() const override { return "Image"; }

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { Redraw::Assign(sprite_, std::move(sprite)); }
  // Loads the sprite from an asset path (a missing file shows the placeholder).
  void SetSprite(const std::string& assetPath);

  Type type() const { return type_; }
  void SetType(Type t) { Redraw::Assign(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { Redraw::Assign(fillMethod_, m); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { Redraw::Assign(fillOrigin_, origin); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool cw) { Redraw::Assign(fillClockwise_, cw); }
  // 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  // Keeps the sprite's proportions inside the rectangle (centred) instead of stretching.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { Redraw::Assign(preserveAspect_, on); }
  // Pictures that point (arrows) turn round with a mirrored layout; every other picture keeps
  // its look when its place mirrors.
  bool flipWhenMirrored() const { return flipWhenMirrored_; }
  void SetFlipWhenMirrored(bool on) { Redraw::Assign(flipWhenMirrored_, on); }

  // Rounds the picture's corners by this radius (the rectangle's own units; 0, the default,
  // keeps them square): a picture drawn to the edge of a rounded frame keeps inside it. Simple
  // images only.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { Redraw::Assign(cornerRadius_, radius); }

  // Sizes the rectangle to the sprite's authored pixel size (one canvas unit per pixel).
  void SetNativeSize();

  Vector2 preferredSize() const override;
  void Draw(float groupAlpha) override;

 private:
  Rect DrawRect() const;
  void DrawRadial(SDL_Texture* texture, const Rect& r, Color tint) const;
  void DrawRounded(SDL_Texture* texture, const Rect& r, Color tint) const;

  std::shared_ptr<Sprite> sprite_;
  bool flipWhenMirrored_ = false;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  float cornerRadius_ = 0;
};

}  // namespace fv
