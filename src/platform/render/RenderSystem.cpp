#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"

namespace fv {

namespace {
constexpr const char* kDrawHook = "render.draw";
constexpr const char* kVisibilityHook = "render.visibility";
const std::vector<SpriteRenderer*> kNone;
// The saver's frames come every third game frame at 60 a second; the margin keeps a frame that
// arrives a little early in a window from waiting for the one after.
constexpr double kSaverFrameSeconds = 1.0 / RenderSystem::kSaverFramesPerSecond - 0.001;
}  // namespace

void RenderSystem::Install() {
  Engine::SetHook(FramePhase::Visibility, kVisibilityHook, [] { UpdateVisibility(); });
  Engine::SetHook(FramePhase::Draw, kDrawHook, [] { PresentIfChanged(); });
}

void RenderSystem::Uninstall() {
  Engine::RemoveHook(kDrawHook);
  Engine::RemoveHook(kVisibilityHook);
}

void RenderSystem::Reset() {
  overlays_.clear();
  cameras_.clear();
  sorted_.clear();
  changed_.clear();
  drawn_.clear();
  clear_ = Color{0, 0, 0, 1};
  drawEnabled_ = true;
  skipUnchanged_ = true;
  saver_ = false;
  presented_ = 0;
  mended_ = 0;
  shownValid_ = false;
  visibilityValid_ = false;
  wholePresentDue_ = false;
  regions_.clear();
  lastPresent_ = lastInput_ = 0;
  seenInputEvents_ = Input::eventCount();
  // Whatever the screen shows belongs to the game that went.
  Redraw::Mark();
}

bool RenderSystem::saving() {
  const double now = Time::realtimeSinceStartup();
  if (Input::eventCount() != seenInputEvents_) {
    seenInputEvents_ = Input::eventCount();
    lastInput_ = now;
  }
  return saver_ && now - lastInput_ >= kSaverIdleSeconds;
}

void RenderSystem::PresentIfChanged() {
  if (!drawEnabled_ || !Graphics::ready()) return;
  const double now = Time::realtimeSinceStartup();
  // Asked every frame, so the saver sees each pointer event in the frame it arrives.
  const bool held = saving() && now - lastPresent_ < kSaverFrameSeconds;
  if (skipUnchanged_ && !Redraw::pending()) return;
  if (held) return;  // the change stays marked for the saver's next frame
  if (!skipUnchanged_) {
    DrawScene();
    Graphics::Present();
  } else {
    DrawList& next = Record();
    const DrawList& shown = lists_[shown_];
    const bool comparable = shownValid_ && shownSerial_ == Graphics::targetSerial();
    const bool few = comparable && shown.Changes(next, regions_);
    if (few && regions_.empty() && !wholePresentDue_) {
      // Nothing moved by a whole pixel: the screen already shows this frame.
      Graphics::ReleaseHeldTextures();
      Keep();
      Redraw::Clear();
      return;
    }
    if (few && Graphics::keepsFrame()) {
      for (const SDL_Rect& r : regions_) next.PlayIn(r);
      ++mended_;
    } else {
      next.Play();
    }
    Graphics::ReleaseHeldTextures();
    if (few && Graphics::keepsFrame() && !wholePresentDue_)
      Graphics::PresentRegions(regions_);
    else
      Graphics::Present();
    wholePresentDue_ = false;
    Keep();
  }
  Redraw::Clear();
  lastPresent_ = now;
  ++presented_;
}

DrawList& RenderSystem::Record() {
  DrawList& next = lists_[1 - shown_];
  Graphics::BeginRecording(&next);
  DrawScene();
  Graphics::EndRecording();
  return next;
}

const DrawList& RenderSystem::RecordFrame() {
  const DrawList& list = Record();
  Graphics::ReleaseHeldTextures();
  return list;
}

void RenderSystem::Keep() {
  shown_ = 1 - shown_;
  shownValid_ = true;
  shownSerial_ = Graphics::targetSerial();
}

namespace {
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("render", [] { RenderSystem::Reset(); });
}  // namespace

void RenderSystem::SetOverlayPass(const std::string& name, int order, std::function<void()> draw) {
  RemoveOverlayPass(name);
  Redraw::Mark();
  if (!draw) return;
  // Stable by insertion among equal orders, so two canvases at one order keep theirs.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const Overlay& p) { return o < p.order; });
  overlays_.insert(at, Overlay{name, order, std::move(draw)});
}

void RenderSystem::RemoveOverlayPass(const std::string& name) {
  if (std::erase_if(overlays_, [&](const Overlay& o) { return o.name == name; }) > 0)
    Redraw::Mark();
}

void RenderSystem::SortCameras() {
  cameras_.clear();
  for (Camera* c : Camera::all())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // Insertion sort: stable (creation order breaks depth ties) and allocation-free.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth() < cameras_[j - 1]->depth(); --j)
      std::swap(cameras_[j], cameras_[j - 1]);
}

void RenderSystem::SortRenderers() {
  sorted_.clear();
  // Nothing changed since the visibility pass: what no camera sees then, none sees now, and the
  // village's other areas need neither sorting nor a look at their bounds.
  const bool seenKnown = visibilityValid_ && Redraw::changes() == visibilityAt_;
  for (SpriteRenderer* r : SpriteRenderer::all())
    if (r->isDrawn() && (!seenKnown || r->visible_)) sorted_.push_back(r);
  std::sort(sorted_.begin(), sorted_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingLayer_ != b->sortingLayer_) return a->sortingLayer_ < b->sortingLayer_;
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->sequence_ < b->sequence_;
  });
}

const std::vector<Camera*>& RenderSystem::SortedCameras() {
  SortCameras();
  return cameras_;
}

const std::vector<SpriteRenderer*>& RenderSystem::LastDrawn(const Camera* camera) {
  for (size_t i = 0; i < cameras_.size() && i < drawn_.size(); ++i)
    if (cameras_[i] == camera) return drawn_[i];
  return kNone;
}

void RenderSystem::DrawFrame() {
  if (!Graphics::ready()) return;
  DrawList& next = Record();
  next.Play();
  Graphics::ReleaseHeldTextures();
  Keep();
  // A window shows it only once presented whole.
  wholePresentDue_ = Graphics::window() != nullptr;
}

void RenderSystem::DrawScene() {
  SortCameras();
  SortRenderers();
  if (drawn_.size() < cameras_.size()) drawn_.resize(cameras_.size());
  const float screenH = static_cast<float>(Screen::height());
  // A first camera that fills the frame with its colour makes the frame clear that colour: on
  // the software renderer every full-screen pass is a large share of the frame.
  bool firstFills = false;
  if (!cameras_.empty()) {
    const Camera& first = *cameras_.front();
    const Rect p = first.pixelRect();
    firstFills = first.clearFlags() == Camera::ClearFlags::SolidColor &&
                 first.backgroundColor().a >= 1 && p.x <= 0 && p.y <= 0 &&
                 p.x + p.width >= static_cast<float>(Screen::width()) && p.y + p.height >= screenH;
  }
  Graphics::Clear(firstFills ? cameras_.front()->backgroundColor() : clear_);
  for (size_t i = 0; i < cameras_.size(); ++i) {
    const Camera& cam = *cameras_[i];
    std::vector<SpriteRenderer*>& drawn = drawn_[i];
    drawn.clear();
    const Rect p = cam.pixelRect();
    // SDL's clip rectangle is top-left based; round outward so abutting viewports leave no seam.
    const int left = static_cast<int>(std::floor(p.x));
    const int top = static_cast<int>(std::floor(screenH - (p.y + p.height)));
    const SDL_Rect clip{left, top, static_cast<int>(std::ceil(p.x + p.width)) - left,
                        static_cast<int>(std::ceil(screenH - p.y)) - top};
    if (clip.w <= 0 || clip.h <= 0) continue;
    Graphics::SetClip(&clip);
    if (cam.clearFlags() == Camera::ClearFlags::SolidColor && !(i == 0 && firstFills)) {
      Graphics::FillRect(SDL_FRect{static_cast<float>(clip.x), static_cast<float>(clip.y),
                                   static_cast<float>(clip.w), static_cast<float>(clip.h)},
                         cam.backgroundColor());
    }
    const Rect view = cam.worldRect();
    for (SpriteRenderer* r : sorted_) {
      if (!r->bounds().Overlaps(view)) continue;
      r->Draw(cam);
      drawn.push_back(r);
    }
  }
  Graphics::SetClip(nullptr);
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw();
}

void RenderSystem::UpdateVisibility() {
  // What a camera sees follows only from what is drawn and where, and every change to that
  // is marked: without one the answers stand. A callback below may change things; the count
  // taken first lets the next pass see them.
  if (visibilityValid_ && Redraw::changes() == visibilityAt_) return;
  visibilityValid_ = true;
  visibilityAt_ = Redraw::changes();
  SortCameras();
  changed_.clear();
  // Nothing moves during the scan, so each shared parent's placement is composed once.
  const uint64_t pass = Transform::NewPass();
  // Each camera's view once, not once for every picture held against it.
  cameraRects_.clear();
  for (const Camera* c : cameras_) cameraRects_.push_back(c->worldRect());
  for (SpriteRenderer* r : SpriteRenderer::all()) {
    bool seen = false;
    if (r->isDrawn()) {
      const Rect b = r->BoundsIn(pass);
      for (const Rect& view : cameraRects_)
        if (b.Overlaps(view)) {
          seen = true;
          break;
        }
    }
    if (seen != r->visible_) {
      r->visible_ = seen;
      changed_.push_back(r);
    }
  }
  // Callbacks run after the scan: they may create renderers or move things.
  for (size_t i = 0; i < changed_.size(); ++i) {
    SpriteRenderer* r = changed_[i];
    const bool seen = r->visible_;
    // By index over the object's own list rather than a copy of it, which would allocate each
    // time something comes into view; components a callback adds wait for the next change.
    GameObject* go = r->gameObject();
    const size_t count = go->components().size();
    for (size_t k = 0; k < count; ++k) {
      Component* c = go->components()[k].get();
      if (c->destroyPending()) continue;
      if (seen)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

}  // namespace fv
