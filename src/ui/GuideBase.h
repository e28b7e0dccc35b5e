#pragma once
// What the tutorial's hole shapes share: the mask's parameters, the target and the animations.

#include <array>

#include "platform/core/Math.h"

namespace fv {
class RectTransform;
}

namespace flint {

// The tutorial's hole shapes.
enum class GuideType { Rect = 0, Circle = 1 };
// How the hole's centre reaches a new target.
enum class TranslateType { Direct = 0, Slow = 1 };

// The mask's parameters, as its shader reads them by name: "_Center", "_Slider" (the circle's
// radius), "_SliderX" and "_SliderY" (the rectangle's half extents), in canvas units.
struct GuideMaterial {
  fv::Vector3 center{};
  float slider = 0;
  float sliderX = 0;
  float sliderY = 0;
};

// A hole shape: moves its centre onto a target and animates its size from a scale of the final
// size to the final size. A duration of 0 (or less) ends at once.
class GuideBase {
 public:
  virtual ~GuideBase() = default;

  // Aims at `target` (null: no hole, the whole screen open) in the canvas's local coordinates.
  void Guide(GuideMaterial* mat, fv::RectTransform* target, float scale, float scaleTime,
             TranslateType type, float tranTime);
  // One frame of `dt` seconds of the scaling and the glide. The hole keeps to its target as the
  // target moves or grows (a panel opening under it), so it is measured again every frame.
  void Tick(float dt);

  GuideMaterial* material = nullptr;
  fv::RectTransform* target = nullptr;
  fv::Vector3 center{};
  std::array<fv::Vector3, 4> targetCorners{};
  float scaleTimer = 0;
  float scaleTime = 0;
  bool isScaling = false;
  fv::Vector3 startCenter{};
  float centerTimer = 0;
  float centerTime = 0;
  bool isMoving = false;
  // The start size as a share of the final one, kept so a target that grows under the hole
  // (a panel opening) scales from the right size.
  float startScale = 1;

 protected:
  // Sets the final size from the corners.
  virtual void Measure() = 0;
  // Sets the final and start sizes from the corners and writes the start size.
  virtual void BeginScale(float scale) = 0;
  // Writes the size at `t` (0 start, 1 final).
  virtual void ApplyScale(float t) = 0;
  float HalfWidth() const { return (targetCorners[3].x - targetCorners[0].x) * 0.5f; }
  float HalfHeight() const { return (targetCorners[1].y - targetCorners[0].y) * 0.5f; }

 private:
  // Advances a timer by dt over `duration`; a duration of 0 ends at once rather than dividing
  // by it.
  static float Advance(float timer, float dt, float duration);
  // Reads the target's corners and the centre they give.
  void ReadCorners();
};

}  // namespace flint
