#pragma once
// Starting tweens: numbers, transforms, typed text, delayed calls, and killing them by object.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Math.h"
#include "platform/tween/PropertyTween.h"
#include "platform/tween/TextTween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenService.h"

namespace fv {

class GameObject;
class Component;
class Transform;

// Entry points of the tween service. Every tween starts at once (its first step is this frame's
// tween pass, or the next one when started from inside the pass) with the default ease and no
// loops; chain options on the returned handle. Transform tweens are bound to their object.
// Other modules add their own targets on top of To, e.g.
//   TweenHandle DOFade(Image* img, float a, float s) {
//     return Tween::To([img] { return img->alpha(); }, [img](float v) { img->SetAlpha(v); },
//                      a, s).SetTarget(img->gameObject()); }
class Tween {
 public:
  // Drives whatever `getter` reads when the tween starts towards `end` through `setter`.
  // The value type (float, Vector2, Vector3, Color) is what the getter returns.
  template <class Getter, class Setter>
  static TweenHandle To(Getter getter, Setter setter,
                        std::decay_t<std::invoke_result_t<Getter>> end, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter>>;
    return Start(std::make_shared<PropertyTween<T>>(std::function<T()>(std::move(getter)),
                                                    std::function<void(T)>(std::move(setter)), end),
                 duration);
  }
  // Steps a value from `from` to `to`, passing each step to `onStep` (counters, progress bars).
  template <class T>
  static TweenHandle Value(T from, T to, float duration,
                           std::type_identity_t<std::function<void(T)>> onStep) {
    return Start(std::make_shared<PropertyTween<T>>(from, to, std::move(onStep)), duration);
  }
  // Types `fullText` into a text through its getter and setter, replacing the text it held.
  static TweenHandle Text(std::function<std::string()> getter,
                          std::function<void(std::string)> setter, std::string fullText,
                          float duration);
  // Calls `fn` after `seconds` of game time (a tween of nothing with an OnComplete).
  static TweenHandle DelayedCall(float seconds, std::function<void()> fn);

  // World position.
  static TweenHandle Move(Transform* t, Vector3 end, float duration);
  static TweenHandle MoveX(Transform* t, float x, float duration);
  static TweenHandle MoveY(Transform* t, float y, float duration);
  // Position relative to the parent.
  static TweenHandle LocalMove(Transform* t, Vector3 end, float duration);
  static TweenHandle LocalMoveX(Transform* t, float x, float duration);
  static TweenHandle LocalMoveY(Transform* t, float y, float duration);
  // Local scale, to a vector or to the same value on all three axes.
  static TweenHandle Scale(Transform* t, Vector3 end, float duration);
  static TweenHandle Scale(Transform* t, float end, float duration);
  // Rotation about z in degrees, world and local.
  static TweenHandle Rotate(Transform* t, float degrees, float duration);
  static TweenHandle LocalRotate(Transform* t, float degrees, float duration);

  // Kills every tween bound to `object` (or to the component's object); with `complete` each
  // first takes its end state and calls OnComplete. Returns how many were killed.
  static int Kill(const GameObject* object, bool complete = false);
  static int Kill(const Component* component, bool complete = false);
  static bool IsTweening(const GameObject* object);

  // Registers `node` with the service with the given duration; for modules that write their
  // own kind of tween.
  static TweenHandle Start(std::shared_ptr<TweenNode> node, float duration);
};

}  // namespace fv
