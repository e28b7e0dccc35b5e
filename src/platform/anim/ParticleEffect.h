#pragma once
// A small emitter of sprites: bubbles, sparkles, dust.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fv {

class Camera;
class Sprite;

// One live particle, in world space.
struct Particle {
  Vector2 position;    // world units
  Vector2 velocity;    // world units a second
  float age = 0;       // seconds
  float lifetime = 1;  // seconds
};

// Emits particles from its object's position into the world (they stay where they were sent
// when the emitter moves), moves them under gravity, grows or shrinks them and fades their
// colour over their life, and draws them with one sprite after the world's sprites. Play emits
// continuously at `rate`; Emit sends a burst at once. Simulated with the scaled frame time by
// the animation pass; deterministic for a given seed.
class ParticleEffect : public Component {
 public:
  ParticleEffect();
  ~ParticleEffect() override;
  const char* TypeName() const override { return "ParticleEffect"; }

  // Every live effect in creation order.
  static const std::vector<ParticleEffect*>& all() { return all_; }

  // Settings; change them any time, new particles take the new values.
  std::string sprite;        // asset path of the particle picture
  float lifetime = 1.0f;     // seconds a particle lives
  float lifetimeJitter = 0;  // up to this many seconds shorter, at random
  float speed = 1.0f;        // world units a second at emission
  float speedJitter = 0;     // up to this much slower, at random
  float direction = 90.0f;   // degrees, counter-clockwise from +x (90: up)
  float spread = 360.0f;     // degrees of the cone around `direction`
  Vector2 gravity{0, 0};     // world units a second squared
  float rate = 10.0f;        // particles a second while playing
  float radius = 0;          // world units: particles start anywhere in this disc
  float startSize = 0.2f;    // world units, at birth
  float endSize = 0.2f;      // world units, at death
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};  // fades out by default
  int maxParticles = 100;      // emission waits while this many live
  bool loop = true;            // emit until stopped; else for `duration` seconds
  float duration = 1.0f;       // seconds of emission when not looping
  bool playOnEnable = true;    // starts playing each time it becomes active

  // Starts emitting at `rate` (from the beginning of `duration`).
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  // Sends `count` particles at once, playing or not.
  void Emit(int count);
  // Removes every live particle.
  void Clear();
  // Emitting now.
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Restarts the random sequence (tests, replays).
  void SetSeed(uint32_t seed) { random_.seed(seed); }

  // Size (world units) and colour of a particle at its age.
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  // One simulation step (the animation pass calls it).
  void Simulate(float seconds);
  // Draws the particles through `camera` (the particle overlay pass calls it).
  void Draw(const Camera& camera);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Spawn();
  float Random01();

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;  // seconds since Play
  float emitDebt_ = 0;  // fractional particles owed to `rate`
  std::mt19937 random_{1};
  std::shared_ptr<Sprite> loaded_;
  static inline std::vector<ParticleEffect*> all_;
};

}  // namespace fv
