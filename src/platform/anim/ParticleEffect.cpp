/*
 * Steps and draws clouds of particles that share one list. Simulate ages and moves what is live,
 * drops the expired, then turns elapsed time into whole new particles while the effect is playing.
 * Draw works out size and colour from each particle's age, so neither is stored. Spawning,
 * clearing and moving particles call Redraw::Mark so that the picture follows.
 */
#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Input.h"
#include "platform/core/Redraw.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace fv {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Particles smaller than this on screen are skipped, in pixels.
constexpr float kMinDrawnPixels = 0.5f;

Color Mix(Color a, Color b, float t) {
  return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
          LerpUnclamped(a.a, b.a, t)};
}

float LifeFraction(const Particle& p) {
  // A lifetime of 0 cannot be divided by, so such a particle counts as fully aged. Otherwise an
  // age of 0.5 in a 2 second life gives 0.25.
  return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

ParticleEffect::ParticleEffect() {
  all_.push_back(this);
}
ParticleEffect::~ParticleEffect() {
  std::erase(all_, this);
}

void ParticleEffect::Awake() {
  AnimationSystem::Install();
}

void ParticleEffect::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
  // A hidden effect shown again starts clean rather than with a frozen cloud.
  playing_ = false;
  Clear();
}

void ParticleEffect::Play() {
  playing_ = true;
  // Calling Play while already playing restarts the `duration` count; live particles stay.
  playTime_ = 0;
  emitDebt_ = 0;
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEffect::Clear() {
  // Must come before the clear, which empties the list tested here.
  if (!particles_.empty()) Redraw::Mark();
  particles_.clear();
}

float ParticleEffect::Random01() {
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
}

// Random numbers are drawn in a fixed order: disc radius and angle if `radius` is positive, then
// direction, speed and lifetime. Adding or reordering draws changes what a given seed produces.
void ParticleEffect::Spawn() {
  Particle p;
  const Vector2 origin = transform() ? transform()->position().xy() : Vector2{};
  if (radius > 0) {
    // Uniform over the disc, not bunched at its centre.
    const float r = radius * std::sqrt(Random01()), a = Random01() * 2 * std::numbers::pi_v<float>;
    p.position = origin + Vector2{r * std::cos(a), r * std::sin(a)};
  } else {
    p.position = origin;
  }
  // With direction 90 and spread 60 the angles run from 60 to 120 degrees.
  const float angle = (direction + (Random01() - 0.5f) * spread) * kDegToRad;
  // Jitter larger than the speed stops at 0 instead of sending the particle backwards.
  const float v = std::max(0.0f, speed - speedJitter * Random01());
  p.velocity = {v * std::cos(angle), v * std::sin(angle)};
  p.lifetime = std::max(0.0f, lifetime - lifetimeJitter * Random01());
  particles_.push_back(p);
  Redraw::Mark();
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleEffect::Simulate(float seconds) {
  // Live particles move, grow and fade every step; the step that ends the last one changes the
  // frame too.
  if (!particles_.empty() && seconds > 0) Redraw::Mark();
  for (Particle& p : particles_) {
    p.age += seconds;
    // Gravity changes the velocity before the position uses it; swapping these lines would alter
    // paths under gravity.
    p.velocity = p.velocity + gravity * seconds;
    p.position = p.position + p.velocity * seconds;
  }
  // Expired particles go before emission, so their places under maxParticles are free again in
  // this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  playTime_ += seconds;
  emitDebt_ += std::max(0.0f, rate) * seconds;
  // At rate 10 and steps of 0.016 s the debt grows by 0.16; the seventh step reaches 1.12, emits
  // one and keeps 0.12.
  const int owed = static_cast<int>(emitDebt_);
  // The whole part is settled even when Emit stops at the cap, so blocked particles are dropped,
  // not saved for a later burst.
  emitDebt_ -= static_cast<float>(owed);
  Emit(owed);
  if (!loop && playTime_ >= duration) playing_ = false;
}

float ParticleEffect::SizeOf(const Particle& p) const {
  return LerpUnclamped(startSize, endSize, LifeFraction(p));
}

Color ParticleEffect::ColorOf(const Particle& p) const {
  return Mix(startColor, endColor, LifeFraction(p));
}

void ParticleEffect::Draw(const Camera& camera) {
  if (particles_.empty()) return;
  if (!sprite.empty() && (!loaded_ || loaded_->path() != sprite)) loaded_ = Sprite::Load(sprite);
  if (sprite.empty()) loaded_.reset();
  const float ppu = camera.pixelsPerUnit();
  // One texture at the largest size, scaled down by SDL for smaller particles: sizes change
  // every frame and rasterizing each would be far too slow.
  const float largest = std::max(std::abs(startSize), std::abs(endSize)) * ppu;
  if (largest < kMinDrawnPixels) return;
  Vector2 aspect{1, 1};
  SDL_Texture* tex = nullptr;
  if (loaded_) {
    const Vector2 px = loaded_->pixelSize();
    // The longer side gets the full particle size: a 200x100 picture gives {1, 0.5}.
    if (px.x > 0 && px.y > 0)
      aspect = px.x >= px.y ? Vector2{1, px.y / px.x} : Vector2{px.x / px.y, 1};
    tex = loaded_->TextureFor(std::max(1, static_cast<int>(std::lround(largest * aspect.x))),
                              std::max(1, static_cast<int>(std::lround(largest * aspect.y))));
  }
  const float screenH = static_cast<float>(Screen::height());
  for (const Particle& p : particles_) {
    const float size = std::abs(SizeOf(p)) * ppu;
    const float w = size * aspect.x, h = size * aspect.y;
    if (w < kMinDrawnPixels || h < kMinDrawnPixels) continue;
    const Vector3 s = camera.WorldToScreenPoint(Vector3(p.position));
    // Flips y, because SDL counts down from the top: height 960, s.y 900 and h 20 put the top edge
    // at 50.
    const SDL_FRect dst{s.x - w / 2, screenH - s.y - h / 2, w, h};
    if (tex)
      Graphics::DrawTexture(tex, nullptr, dst, 0, SDL_FPoint{w / 2, h / 2}, ColorOf(p));
    else
      Graphics::FillRect(dst, ColorOf(p));
  }
}

}  // namespace fv
