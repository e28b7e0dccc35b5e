/*
 * Builds tween nodes from getter and setter lambdas and hands them to TweenService, which steps
 * them. Everything ends in Start, which fixes the duration, registers the node and returns a weak
 * handle for chaining options. Transform tweens pass through OnTransform first, which binds them
 * to the game object, and single-axis moves reach it through OnAxis.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace fv {

namespace {

// A transform tween is bound to the transform's object, so it dies with it and is reached by
// Tween::Kill(object). A null transform gives an empty handle rather than a crash later.
template <class T>
TweenHandle OnTransform(Transform* t, std::function<T()> get, std::function<void(T)> set, T end,
                        float duration) {
  if (!t) return {};
  auto node = std::make_shared<PropertyTween<T>>(std::move(get), std::move(set), end);
  // The lambdas hold a raw Transform pointer, so this binding must come before Start: Advance
  // checks the target first and kills the tween once the object is gone or pending destruction.
  node->SetTarget(t->gameObject());
  return Tween::Start(std::move(node), duration);
}

// One coordinate of the world (local == false) or local position; the other two stay as they
// are at every step, so tweens of x and y can run side by side.
TweenHandle OnAxis(Transform* t, float Vector3::*axis, bool local, float end, float duration) {
  return OnTransform<float>(
      t, [t, axis, local] { return (local ? t->localPosition() : t->position()).*axis; },
      [t, axis, local](float v) {
        // Read afresh on each step, since a copy kept from the start would undo what another tween
        // wrote to the other coordinates.
        Vector3 p = local ? t->localPosition() : t->position();
        p.*axis = v;
        if (local) {
          t->SetLocalPosition(p);
        } else {
          t->SetPosition(p);
        }
      },
      end, duration);
}

}  // namespace

TweenHandle Tween::Start(std::shared_ptr<TweenNode> node, float duration) {
  // Negative and NaN durations also become 0; such a tween, unless it loops endlessly, finishes on
  // its first step past the delay.
  node->duration = duration > 0 ? duration : 0;
  // Taken before the move below, which leaves node null.
  std::weak_ptr<TweenNode> weak = node;
  TweenService::Add(std::move(node));
  return TweenHandle(weak);
}

TweenHandle Tween::Text(std::function<std::string()> getter,
                        std::function<void(std::string)> setter, std::string fullText,
                        float duration) {
  // No target is bound here; if the setter captures an object, chain SetTarget so that the tween
  // ends with it.
  return Start(
      std::make_shared<TextTween>(std::move(getter), std::move(setter), std::move(fullText)),
      duration);
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn) {
  // The duration is 0, so the delay does all the waiting and the first step past it finishes the
  // tween. With a 1-second delay and 0.98 elapsed, a 0.05 step calls fn at once. Chaining another
  // OnComplete replaces fn.
  return Value<float>(0.f, 1.f, 0.f, nullptr)
      .SetEase(Ease::Linear)
      .SetDelay(seconds)
      .OnComplete(std::move(fn));
}

TweenHandle Tween::Move(Transform* t, Vector3 end, float duration) {
  return OnTransform<Vector3>(
      t, [t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
}

TweenHandle Tween::MoveX(Transform* t, float x, float duration) {
  return OnAxis(t, &Vector3::x, false, x, duration);
}

TweenHandle Tween::MoveY(Transform* t, float y, float duration) {
  return OnAxis(t, &Vector3::y, false, y, duration);
}

TweenHandle Tween::LocalMove(Transform* t, Vector3 end, float duration) {
  return OnTransform<Vector3>(
      t, [t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
      duration);
}

TweenHandle Tween::LocalMoveX(Transform* t, float x, float duration) {
  return OnAxis(t, &Vector3::x, true, x, duration);
}

TweenHandle Tween::LocalMoveY(Transform* t, float y, float duration) {
  return OnAxis(t, &Vector3::y, true, y, duration);
}

TweenHandle Tween::Scale(Transform* t, Vector3 end, float duration) {
  return OnTransform<Vector3>(
      t, [t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
}

TweenHandle Tween::Scale(Transform* t, float end, float duration) {
  return Scale(t, Vector3(end, end, end), duration);
}

TweenHandle Tween::Rotate(Transform* t, float degrees, float duration) {
  return OnTransform<float>(
      t, [t] { return t->rotation(); }, [t](float v) { t->SetRotation(v); }, degrees, duration);
}

TweenHandle Tween::LocalRotate(Transform* t, float degrees, float duration) {
  return OnTransform<float>(
      t, [t] { return t->localRotation(); }, [t](float v) { t->SetLocalRotation(v); }, degrees,
      duration);
}

int Tween::Kill(const GameObject* object, bool complete) {
  return TweenService::Kill(object, complete);
}

int Tween::Kill(const Component* component, bool complete) {
  // Reaches the tweens of the whole object, including those other components started; a null
  // component counts as 0 killed.
  return component ? TweenService::Kill(component->gameObject(), complete) : 0;
}

bool Tween::IsTweening(const GameObject* object) {
  return TweenService::IsTweening(object);
}

}  // namespace fv
