/*
 * Puts the engine into undrawn frames on a virtual clock and back again, with Uninstall undoing
 * each step of Install.
 */
#include "platform/app/HeadlessDriver.h"

#include "platform/app/QuitSignals.h"
#include "platform/core/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv {

void HeadlessDriver::Install(std::function<void(double)> advanceWallClock) {
  Engine::SetClockHook(std::move(advanceWallClock));
  RenderSystem::SetDrawEnabled(false);
  QuitSignals::Install();
  Engine::SetHook(FramePhase::Input, "quit-signals", [] {
    // A received signal stays set, so without the isQuitting test each later input phase would ask
    // to quit again.
    if (QuitSignals::Received() && !Application::isQuitting()) Application::Quit();
  });
}

void HeadlessDriver::Uninstall() {
  Engine::SetClockHook(nullptr);
  Engine::RemoveHook("quit-signals");
  RenderSystem::SetDrawEnabled(true);
  QuitSignals::Uninstall();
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
