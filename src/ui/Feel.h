#pragma once
// Short movements that answer what the player did: a collected amount rising where it was
// collected, a counter's swell as it lands, a price that cannot be paid shaking, a level-up's
// burst of sparks with the new picture squashing into place and the level number turning over.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenHandle.h"

namespace fv {
class Image;
class Text;
class Transform;
}  // namespace fv

namespace flint {

// Every movement ends by itself within a second and puts its object back exactly where and as
// large as it was, so an untouched village is still again at once: none loops, none starts
// without a player's action. With the battery saver on the sparks stay out (the numbers, which
// tell the player something, still show). None makes a sound of its own; the actions they
// answer already play theirs, under the sound switch.
namespace feel {

inline constexpr float kShakeSeconds = 0.32f;
inline constexpr float kShakeUnits = 12.0f;
inline constexpr float kBounceSeconds = 0.3f;
inline constexpr float kBounceScale = 1.18f;
inline constexpr float kSquashSeconds = 0.45f;
inline constexpr float kFlipSeconds = 0.28f;
inline constexpr float kPopSeconds = 0.9f;
inline constexpr float kPopRise = 90.0f;
inline constexpr float kBurstSeconds = 0.6f;
inline constexpr int kBurstSparks = 12;
inline constexpr float kBurstReach = 230.0f;

// Side to side, dying down.
void Shake(fv::Transform* t);
// A quick swell and settle.
void Bounce(fv::Transform* t);
// Squashed flat, stretched tall, settled: a picture that has just changed.
void Squash(fv::Transform* t);
// Turns `text` over on its horizontal axis from `before` to the text it shows now: the old
// number turns away, the new one turns in. The text reads the new number all along.
void FlipTo(fv::Text* text, const std::string& before);
// `text` ("+120") rising from `at` (the layer's local units) on the interface layer `layer`
// and fading.
void Pop(fv::Transform* layer, fv::Vector2 at, const std::string& text, fv::Color color);
// The same over a point of the world, on the world labels' layer.
void PopOverWorld(fv::Transform* labels, fv::Vector3 world, const std::string& text);
// Sparks flying out from `at` on `layer`, and fading.
void Burst(fv::Transform* layer, fv::Vector2 at);
// The celebration of a new level shown in a panel: sparks round `picture`, the picture
// squashed into place, each level number turned over from its old text.
void LevelUp(fv::Transform* layer, fv::Transform* picture,
             const std::vector<std::pair<fv::Text*, std::string>>& numbers);
// Whether the sparks stay out (the battery saver is on).
bool Quiet();
// "+1,234" in the short form of counts.
std::string Gain(int amount);

}  // namespace feel

// The rest a moved object goes back to, kept on the object while a movement runs.
class FeelRest : public fv::Component {
 public:
  const char* TypeName() const override { return "FeelRest"; }
  void OnDisable() override { Settle(); }

  // Puts the object back at rest at once and stops the movement.
  void Settle();
  // Starts a movement from rest; the rest is taken now unless one is already running.
  void Begin();

  fv::Vector3 restPosition{}, restScale{1, 1, 1};
  bool moving = false;
  fv::TweenHandle motion;
  // A stand-in shown for the movement only (the old number of a flip), hidden when it ends.
  fv::Ref<fv::GameObject> companion;
};

// The pops and sparks of one interface layer, made once and used again, so a busy harvest
// does not fill the scene with objects.
class FeelLayer : public fv::Component {
 public:
  const char* TypeName() const override { return "FeelLayer"; }
  // The layer's effects, made the first time they are asked for.
  static FeelLayer* On(fv::Transform* layer);

  fv::Text* TakePop();
  fv::Image* TakeSpark();
  // Pops and sparks in flight, for tests that make sure every effect ended.
  int Live() const;

  static constexpr int kPopCount = 6;
  static constexpr int kSparkCount = 30;

 private:
  std::vector<fv::Text*> pops_;
  std::vector<fv::Image*> sparks_;
  size_t nextPop_ = 0, nextSpark_ = 0;
};

}  // namespace flint
