#pragma once
// The orthographic camera: which part of the world shows in which part of the screen.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

// An orthographic view centred on its Transform's position. Screen points are pixels with the
// origin at the lower-left and y up (as Input gives them); viewport points are 0..1 over the
// camera's own viewport rectangle. Several cameras draw in order of depth, each into its
// viewport, so a close-up can sit over part of the main view.
class Camera : public Component {
 public:
  // The base size: 9.6 units of half height fill a 1920-pixel frame at 100 pixels a unit.
  static constexpr float kDefaultOrthographicSize = 9.6f;

  // What a camera does to its viewport before drawing.
  enum class ClearFlags { SolidColor, Nothing };

  Camera();
  ~Camera() override;
  const char* TypeName() const override { return "Camera"; }

  // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
  static Camera* main();
  // Every live camera in creation order (enabled or not).
  static const std::vector<Camera*>& all() { return all_; }

  // Half the visible height, world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { Redraw::Assign(orthographicSize_, size); }
  // Cameras draw from low to high depth.
  float depth() const { return depth_; }
  void SetDepth(float depth) { Redraw::Assign(depth_, depth); }
  // The part of the screen drawn into, 0..1 from the lower-left.
  Rect rect() const { return rect_; }
  void SetRect(Rect viewport) { Redraw::Assign(rect_, viewport); }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { Redraw::Assign(background_, c); }
  ClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags f) { Redraw::Assign(clearFlags_, f); }

  // Width over height of what the camera shows: the screen's aspect through its viewport.
  float aspect() const;
  // The viewport in screen pixels, lower-left origin.
  Rect pixelRect() const;
  // Screen pixels per world unit at the current size.
  float pixelsPerUnit() const;
  // The world rectangle in view.
  Rect worldRect() const;

  // Conversions. z is carried: on the way out it is the distance in front of the camera, on
  // the way in it is taken as that distance.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
  float depth_ = 0;
  Rect rect_{0, 0, 1, 1};
  Color background_{0, 0, 0, 1};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  static inline std::vector<Camera*> all_;
};

}  // namespace fv
