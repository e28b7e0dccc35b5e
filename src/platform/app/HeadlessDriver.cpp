#include "platform/app/HeadlessDriver.h"

#include "platform/core/Engine.h"

#ifdef FLINTVALE_HAS_RENDER
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#endif

namespace fv {

void HeadlessDriver::Install(std::function<void(double)> advanceWallClock) {
  Engine::SetClockHook(std::move(advanceWallClock));
#ifdef FLINTVALE_HAS_RENDER
  // The render pass installs a per-frame draw; headless play keeps only its visibility pass
  // and draws on request.
  Engine::RemoveHook("render.draw");
#endif
}

void HeadlessDriver::Uninstall() {
  Engine::SetClockHook(nullptr);
}

void HeadlessDriver::Step() {
  Engine::Step(kFrameSeconds);
}

void HeadlessDriver::Run(double seconds) {
  Engine::Run(seconds);
}

void HeadlessDriver::DrawNow() {
#ifdef FLINTVALE_HAS_RENDER
  if (Graphics::ready()) RenderSystem::DrawFrame();
#endif
}

}  // namespace fv
