#pragma once
// The world's drawing and visibility passes of the frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Redraw.h"
#include "platform/render/DrawList.h"

namespace fv {

class Camera;
class SpriteRenderer;

// Plugs drawing into the Engine's frame: clear, every enabled camera by depth draws the
// renderers it sees (sorting layer, order in layer, creation), then the overlay passes (the UI)
// in their order, then present. A frame in which nothing drawn changed (see Redraw) is neither
// drawn nor presented: the screen already shows it. Otherwise the frame's drawing calls are
// recorded first and compared with those of the frame on screen; where the target keeps its
// pixels, only the rectangles where they differ are drawn and presented, so a walking worker
// costs its own patch of the screen, and a change that moves nothing by a whole pixel costs
// no drawing at all. The visibility pass tells objects when their renderer enters or leaves
// the view of every camera.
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
  // Whether the Draw hook leaves out frames in which nothing drawn changed and draws only what
  // changed (on by default). Off, every frame is drawn in full and at once, as before frames
  // were kept: the benchmarks' measure of what keeping them saves.
  static void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
  static bool skipUnchanged() { return skipUnchanged_; }

  // The battery saver: once nobody has touched the game for kSaverIdleSeconds, at most
  // kSaverFramesPerSecond frames a second are drawn, and the desktop window's loop steps the
  // game no faster (the browser paces its own frames); the first pointer event draws at full
  // rate again. Off by default.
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
  // Those of them drawn and presented only where they changed.
  static long mendedFrames() { return mended_; }

  // One full frame of drawing, without presenting (the Draw hook presents). It becomes the frame
  // the next one is compared with.
  static void DrawFrame();
  // The frame's drawing calls, recorded and not drawn: what a changed frame costs before its
  // pixels (benchmarks, tests). Valid until the next frame is recorded.
  static const DrawList& RecordFrame();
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
  // The drawing calls of a frame, in order.
  static void DrawScene();
  // Records the frame into the list that is not on screen.
  static DrawList& Record();
  // The list just recorded is now what the target shows.
  static void Keep();
  static void SortCameras();
  static void SortRenderers();
  static inline std::vector<Overlay> overlays_;
  static inline std::vector<Camera*> cameras_;
  static inline std::vector<SpriteRenderer*> sorted_;
  static inline std::vector<SpriteRenderer*> changed_;
  // The cameras' views during the visibility pass.
  static inline std::vector<Rect> cameraRects_;
  static inline std::vector<std::vector<SpriteRenderer*>> drawn_;  // per entry of cameras_
  static inline DrawList lists_[2];
  static inline int shown_ = 0;  // lists_[shown_] is what the target shows, while shownValid_
  static inline bool shownValid_ = false;
  static inline uint64_t shownSerial_ = 0;  // the target's serial when it was played
  static inline std::vector<SDL_Rect> regions_;
  // A frame was drawn without being presented, so the window shows an older one in places.
  static inline bool wholePresentDue_ = false;
  static inline Color clear_{0, 0, 0, 1};
  static inline bool drawEnabled_ = true;
  static inline bool skipUnchanged_ = true;
  static inline bool saver_ = false;
  static inline long presented_ = 0;
  static inline long mended_ = 0;
  static inline double lastPresent_ = 0;  // real seconds since start-up
  static inline double lastInput_ = 0;
  static inline unsigned long seenInputEvents_ = 0;
  // Redraw::changes() at the last visibility pass; nothing marked since, nothing to find.
  static inline unsigned long visibilityAt_ = 0;
  static inline bool visibilityValid_ = false;
};

}  // namespace fv
