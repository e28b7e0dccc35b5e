#pragma once
// The world's drawing and visibility passes of the frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace fv {

class Camera;
class SpriteRenderer;

// Plugs drawing into the Engine's frame: clear, every enabled camera by depth draws the
// renderers it sees (sorting layer, order in layer, creation), then the overlay passes (the UI)
// in their order, then present. The visibility pass tells objects when their renderer enters
// or leaves the view of every camera.
class RenderSystem {
 public:
  // Installs the Draw and Visibility hooks (once; again replaces them).
  static void Install();
  static void Uninstall();
  // Forgets the overlay passes, the cameras and renderers of the last frame, the clear colour
  // and the draw switch (the engine's reset runs it).
  static void Reset();
  // Adds or replaces a pass drawn after the world, lowest order first; null removes it.
  static void SetOverlayPass(const std::string& name, int order, std::function<void()> draw);
  static void RemoveOverlayPass(const std::string& name);
  // Colour of the frame outside every camera's viewport.
  static void SetClearColor(Color c) { clear_ = c; }
  // Whether the Draw hook draws and presents each frame. Off, the frame keeps its visibility
  // pass and DrawFrame still draws on request: headless play draws only for a screenshot.
  static void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }
  static bool drawEnabled() { return drawEnabled_; }

  // One full frame of drawing, without presenting (the Draw hook presents).
  static void DrawFrame();
  // One visibility evaluation (the Visibility hook).
  static void UpdateVisibility();
  // The renderers drawn through `camera` in the last frame, in draw order (tests, debugging).
  static const std::vector<SpriteRenderer*>& LastDrawn(const Camera* camera);
  // Cameras enabled this frame, in drawing order.
  static const std::vector<Camera*>& SortedCameras();

 private:
  struct Overlay {
    std::string name;
    int order;
    std::function<void()> draw;
  };
  static void SortCameras();
  static void SortRenderers();
  static inline std::vector<Overlay> overlays_;
  static inline std::vector<Camera*> cameras_;
  static inline std::vector<SpriteRenderer*> sorted_;
  static inline std::vector<SpriteRenderer*> changed_;
  static inline std::vector<std::vector<SpriteRenderer*>> drawn_;  // per entry of cameras_
  static inline Color clear_{0, 0, 0, 1};
  static inline bool drawEnabled_ = true;
};

}  // namespace fv
