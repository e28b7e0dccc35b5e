#pragma once
// The root of a screen-space user interface, drawn over the world.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

class RectTransform;
class Graphic;

// Screen-space canvas: 1920 units high and W x 1920 / H wide whatever the window, origin at
// its centre. Its world space is screen pixels (origin lower-left, y up), so pointer
// positions compare directly with element corners. Later siblings draw on top; several
// canvases stack by sortingOrder (equal orders by creation).
class Canvas : public Component {
 public:
  static constexpr float kHeightUnits = 1920.0f;

  Canvas();
  ~Canvas() override;
  const char* TypeName() const override { return "Canvas"; }

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { Redraw::Assign(sortingOrder_, order); }
  // Screen pixels per canvas unit.
  static float scaleFactor();
  // Canvas size in canvas units for the current screen.
  static Vector2 CanvasSize();
  // Canvas units (origin at the centre) to screen pixels (origin lower-left), and back.
  static Vector2 CanvasToScreen(Vector2 canvasPoint);
  static Vector2 ScreenToCanvas(Vector2 screen);

  RectTransform* rectTransform() const;
  // The outermost canvas above `t` (itself included), or null when it is on none.
  static Canvas* RootCanvasOf(const Component* t);
  bool isRootCanvas() const;

  // Enabled root canvases, bottom first.
  static std::vector<Canvas*> RootCanvases();
  // The same into `out`, for passes that run every frame and keep their list.
  static void RootCanvases(std::vector<Canvas*>& out);
  // Brings every canvas up to date before raycasts and drawing: the frame size, text
  // fitters, then layout groups (outer groups first).
  static void UpdateAll();
  // Draws every root canvas, bottom first (the overlay pass after the world).
  static void DrawAll();
  // Registers DrawAll as an overlay pass of the render system.
  static void InstallOverlay();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FitToScreen();
  void Draw();
  int sortingOrder_ = 0;
  int sequence_ = 0;
  int fittedW_ = -1, fittedH_ = -1;
};

// The screen pixel position (origin lower-left) of the centre of an element's rectangle.
Vector2 ScreenCenter(const RectTransform* rt);

}  // namespace fv
