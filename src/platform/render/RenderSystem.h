#pragma once
// The world's drawing and visibility passes of the frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Redraw.h"

namespace fv {

class Camera;
class SpriteRenderer;

// Plugs drawing into the Engine's frame: clear, every enabled camera by depth draws the
// renderers it sees (sorting layer, order in layer, creation), then the overlay passes (the UI)
// in their order, then present. A frame in which nothing drawn changed (see Redraw) is neither
// drawn nor presented: the screen already shows it. The visibility pass tells objects when
// their renderer enters or leaves the view of every camera.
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
  static void SetClearColor(Color c) { Redraw::Assign(clear_, c); }
  // Whether the Draw hook draws and presents each frame. Off, the frame keeps its visibility
  // pass and DrawFrame still draws on request: headless play draws only for a screenshot.
  static void SetDrawEnabled(bool enabled) { drawEnabled_ = enabled; }
  static bool drawEnabled() { return drawEnabled_; }
  // Whether the Draw hook leaves out frames in which nothing drawn changed (on by default).
  // Off, every frame is drawn: the benchmarks' measure of what skipping saves.
  static void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
  static bool skipUnchanged() { return skipUnchanged_; }

  // The battery saver: once nobody has touched the game for kSaverIdleSeconds, at most
  // kSaverFramesPerSecond frames a second are drawn, while the game keeps stepping every frame;
  // the first pointer event draws at full rate again. Off by default.
  static constexpr double kSaverIdleSeconds = 10.0;
  static constexpr int kSaverFramesPerSecond = 20;
  // The stored setting that turns the saver on (an integer, 0 or 1; absent is 0).
  static constexpr const char* kBatterySaverKey = "BatterySaver";
  static void SetBatterySaver(bool on) { saver_ = on; }
  static bool batterySaver() { return saver_; }
  // Whether the saver is in effect now: on, and nobody has touched the game for
  // kSaverIdleSeconds.
  static bool saving();
  // Frames the Draw hook has drawn and presented since the last reset.
  static long presentedFrames() { return presented_; }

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
  // The Draw hook: draws and presents when something changed and the saver allows it.
  static void PresentIfChanged();
  static void SortCameras();
  static void SortRenderers();
  static inline std::vector<Overlay> overlays_;
  static inline std::vector<Camera*> cameras_;
  static inline std::vector<SpriteRenderer*> sorted_;
  static inline std::vector<SpriteRenderer*> changed_;
  static inline std::vector<std::vector<SpriteRenderer*>> drawn_;  // per entry of cameras_
  static inline Color clear_{0, 0, 0, 1};
  static inline bool drawEnabled_ = true;
  static inline bool skipUnchanged_ = true;
  static inline bool saver_ = false;
  static inline long presented_ = 0;
  static inline double lastPresent_ = 0;  // real seconds since start-up
  static inline double lastInput_ = 0;
  static inline unsigned long seenInputEvents_ = 0;
};

}  // namespace fv
