#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace fv {

void Engine::Step(double realSeconds) {
  struct Bracket {
    Bracket() {
      for (const FrameScope& s : FrameScopes()) s.open();
    }
    ~Bracket() {
      const std::vector<FrameScope>& scopes = FrameScopes();
      for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) it->close();
    }
  } bracket;
  if (clockHook_) clockHook_(realSeconds);
  Time::BeginFrame(realSeconds);
  SceneManager::ProcessPendingLoad();
  Input::BeginFrame();
  // Once a pass has quit the application (a signal noted by an input hook, a quit key), the
  // frame ends there: every component has heard OnApplicationQuit and the managers answer none,
  // so nothing may start, update or call back after it.
  const auto quit = [] { return Application::isQuitting(); };
  RunPhase(FramePhase::Input);
  if (quit()) return;
  SceneManager::ForEachScene([](Scene& s) { s.RunStart(); });
  if (quit()) return;
  SceneManager::ForEachScene([](Scene& s) { s.RunUpdate(); });
  if (quit()) return;
  Scheduler::Tick();
  RunPhase(FramePhase::Tweens);
  if (quit()) return;
  SceneManager::ForEachScene([](Scene& s) { s.RunLateUpdate(); });
  RunPhase(FramePhase::Physics);
  RunPhase(FramePhase::Visibility);
  SceneManager::ForEachScene([](Scene& s) { s.FlushDestroyed(); });
  if (quit()) return;
  RunPhase(FramePhase::Draw);
}

// Rounds to the nearest whole frame: 0.99 s is 59.4 frames and runs 59.
void Engine::Run(double seconds) {
  // Count frames rather than accumulate floats, so "wait 1" is always 60 frames.
  const long frames = std::lround(seconds / kHeadlessFrameSeconds);
  // A quit ends the run, as it ends a window's loop: nothing plays on after OnApplicationQuit.
  for (long i = 0; i < frames && !Application::isQuitting(); ++i) Step(kHeadlessFrameSeconds);
}

void Engine::SetHook(FramePhase phase, const std::string& name, std::function<void()> fn) {
  // Names are unique across phases, so setting a name again under another phase moves the hook,
  // and it goes to the end of the order.
  RemoveHook(name);
  hooks_.push_back({phase, name, std::move(fn)});
}

void Engine::RemoveHook(const std::string& name) {
  std::erase_if(hooks_, [&](const Hook& h) { return h.name == name; });
}

void Engine::Reset() {
  // Scenes go first, while the scheduler, clock and hooks still hold their state for the
  // components' last callbacks.
  SceneManager::Reset();
  Scheduler::Clear();
  Input::Reset();
  Time::Reset();
  Application::ResetState();
  hooks_.clear();
  clockHook_ = nullptr;
  for (const ResetStep& step : ResetSteps()) step.fn();
}

bool Engine::AddResetStep(const std::string& name, std::function<void()> fn) {
  std::vector<ResetStep>& steps = ResetSteps();
  for (ResetStep& step : steps)
    if (step.name == name) {
      // A replaced step keeps its original place in the order.
      step.fn = std::move(fn);
      return true;
    }
  steps.push_back({name, std::move(fn)});
  return true;
}

bool Engine::AddFrameScope(const std::string& name, std::function<void()> open,
                           std::function<void()> close) {
  std::vector<FrameScope>& scopes = FrameScopes();
  std::erase_if(scopes, [&](const FrameScope& s) { return s.name == name; });
  scopes.push_back({name, std::move(open), std::move(close)});
  return true;
}

std::vector<Engine::FrameScope>& Engine::FrameScopes() {
  static std::vector<FrameScope> scopes;
  return scopes;
}

std::vector<Engine::ResetStep>& Engine::ResetSteps() {
  static std::vector<ResetStep> steps;
  return steps;
}

void Engine::RunPhase(FramePhase phase) {
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].phase == phase) hooks_[i].fn();
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  SceneManager::ForEachScene([paused](Scene& s) {
    s.ForEachAwakeComponent([paused](Component* c) { c->OnApplicationPause(paused); });
  });
}

void Application::Quit() {
  if (quitting_) return;
  SceneManager::ForEachScene(
      [](Scene& s) { s.ForEachAwakeComponent([](Component* c) { c->OnApplicationQuit(); }); });
  // Set after the callbacks, so components still read isQuitting() as false inside
  // OnApplicationQuit.
  quitting_ = true;
}

}  // namespace fv
