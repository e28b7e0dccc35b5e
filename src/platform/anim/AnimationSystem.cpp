#include "platform/anim/AnimationSystem.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/ScratchList.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv {
namespace {

// Particles draw after the world's sprites and before the UI canvases (order 100).
constexpr int kParticleOverlayOrder = 0;
bool g_installed = false;
// The frame pass goes with the engine's reset, so the next animator must add it again.
[[maybe_unused]] const bool kResetWithEngine =
    Engine::AddResetStep("anim", [] { g_installed = false; });

// Handlers may create or destroy components while we step: walk a snapshot of handles. The
// snapshot keeps its storage between frames, so a steady frame allocates nothing.
template <class T, class F>
void ForEachLive(const std::vector<T*>& live, std::vector<Ref<T>>& kept, F&& fn) {
  ScratchList<Ref<T>> snapshot(kept);
  snapshot.list.assign(live.begin(), live.end());
  for (Ref<T>& r : snapshot.list)
    if (r && r->isActiveAndEnabled()) fn(*r);
}

}  // namespace

void AnimationSystem::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::SetHook(FramePhase::Tweens, "anim", [] { Step(Time::deltaTime()); });
  RenderSystem::SetOverlayPass("particles", kParticleOverlayOrder, [] { DrawParticles(); });
}

void AnimationSystem::Step(float seconds) {
  static std::vector<Ref<Animator>> animators;
  static std::vector<Ref<ParticleEffect>> effects;
  ForEachLive(Animator::all(), animators, [seconds](Animator& a) { a.Tick(seconds); });
  ForEachLive(ParticleEffect::all(), effects,
              [seconds](ParticleEffect& p) { p.Simulate(seconds); });
}

void AnimationSystem::DrawParticles() {
  Camera* camera = Camera::main();
  if (!camera || !Graphics::ready()) return;
  for (ParticleEffect* p : ParticleEffect::all())
    if (p->isActiveAndEnabled()) p->Draw(*camera);
}

}  // namespace fv
