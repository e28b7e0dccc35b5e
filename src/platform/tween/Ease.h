#pragma once
// Easing curves: how a tween's progress bends between its start and its end.

#include <cstdint>
#include <optional>
#include <string_view>

namespace fv {

// One of the standard easing functions, with the overshoot that the Back curves use.
// Converts implicitly from its Type so `SetEase(Ease::OutBack)` reads naturally.
class Ease {
 public:
  enum Type : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
  };
  // Number of curves in Type, for tables that walk all of them.
  static constexpr int kTypeCount = InOutBounce + 1;
  // How far the Back curves pull past their ends (about 10 % for the out curve).
  static constexpr float kBackOvershoot = 1.70158f;
  // Tweens that name no ease use this one.
  static constexpr Type kDefault = OutQuad;

  constexpr Ease() = default;
  constexpr Ease(Type type, float overshoot = kBackOvershoot)
      : type_(type), overshoot_(overshoot) {}

  Type type() const { return type_; }
  float overshoot() const { return overshoot_; }
  // Maps linear progress t in [0, 1] to eased progress; 0 and 1 map exactly to themselves.
  float Evaluate(float t) const { return Evaluate(type_, t, overshoot_); }
  static float Evaluate(Type type, float t, float overshoot = kBackOvershoot);

  // The curve's name as content files write it ("OutBack").
  const char* name() const { return Name(type_); }
  static const char* Name(Type type);
  // The curve called `name`, or nothing for a name we do not know.
  static std::optional<Ease> Parse(std::string_view name);
  // The curve called `name`; an unknown name warns once and gives the default, so a typo in
  // authored data animates instead of stopping the game.
  static Ease FromName(std::string_view name);

  constexpr bool operator==(const Ease&) const = default;

 private:
  Type type_ = kDefault;
  float overshoot_ = kBackOvershoot;
};

}  // namespace fv
