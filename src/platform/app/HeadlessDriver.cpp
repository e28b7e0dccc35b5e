#include "platform/app/HeadlessDriver.h"

#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv {

void HeadlessDriver::Install(std::function<void(double)> advanceWallClock) {
  Engine::SetClockHook(std::move(advanceWallClock));
  RenderSystem::SetDrawEnabled(false);
}

void HeadlessDriver::Uninstall() {
  Engine::SetClockHook(nullptr);
  RenderSystem::SetDrawEnabled(true);
}

void HeadlessDriver::Step() {
  Engine::Step(kFrameSeconds);
}

void HeadlessDriver::Run(double seconds) {
  Engine::Run(seconds);
}

void HeadlessDriver::DrawNow() {
  if (Graphics::ready()) RenderSystem::DrawFrame();
}

}  // namespace fv
