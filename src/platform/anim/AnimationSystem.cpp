#include "platform/anim/AnimationSystem.h"

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"

namespace fv {
namespace {

// Particles draw after the world's sprites and before the UI canvases (order 100).
constexpr int kParticleOverlayOrder = 0;
bool g_installed = false;

// Handlers may create or destroy components while we step: walk a snapshot of handles.
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<T*>& live) {
  return std::vector<Ref<T>>(live.begin(), live.end());
}

}  // namespace

void AnimationSystem::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::SetHook(FramePhase::Tweens, "anim", [] { Step(Time::deltaTime()); });
  RenderSystem::SetOverlayPass("particles", kParticleOverlayOrder, [] { DrawParticles(); });
}

void AnimationSystem::Step(float seconds) {
  for (Ref<Animator>& a : Snapshot(Animator::all()))
    if (a && a->isActiveAndEnabled()) a->Tick(seconds);
  for (Ref<ParticleEffect>& p : Snapshot(ParticleEffect::all()))
    if (p && p->isActiveAndEnabled()) p->Simulate(seconds);
}

void AnimationSystem::DrawParticles() {
  Camera* camera = Camera::main();
  if (!camera || !Graphics::ready()) return;
  for (ParticleEffect* p : ParticleEffect::all())
    if (p->isActiveAndEnabled()) p->Draw(*camera);
}

}  // namespace fv
