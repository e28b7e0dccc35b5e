#pragma once
// A dim over a whole element with one hole cut out of it.

#include <vector>

#include "platform/ui/Graphic.h"

namespace fv {

// Fills its rectangle with its colour except inside one hole, a rectangle or an ellipse. The
// dim is one mesh whose inner edge is the hole's outline, so no line of double dimming or of
// no dimming shows where pieces would meet, whatever fraction of a pixel the hole lands on.
class CutoutDim : public Graphic {
 public:
  enum class Shape { Rect, Ellipse };

  const char* TypeName() const override { return "CutoutDim"; }

  // The hole's centre in the element's local coordinates (its pivot at 0) and its half extents
  // (an ellipse's radii), in canvas units. A hole of no size dims the whole element.
  void SetHole(Vector2 centre, Vector2 halfSize, Shape shape);
  Vector2 holeCentre() const { return centre_; }
  Vector2 holeHalfSize() const { return half_; }
  Shape holeShape() const { return shape_; }

  void Draw(float groupAlpha) override;

  // Points on an ellipse's outline, and on each side of a rectangle.
  static constexpr int kEllipsePoints = 72;
  static constexpr int kPointsPerSide = 8;

 private:
  void BuildMesh();

  Vector2 centre_{};
  Vector2 half_{};
  Shape shape_ = Shape::Rect;
  // Kept between frames so a redraw allocates nothing once the first has sized them.
  std::vector<SDL_FPoint> points_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace fv
