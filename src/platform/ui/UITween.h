#pragma once
// Tweens of interface properties, on top of the tween service.

#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace fv {

class RectTransform;
class Transform;
class Graphic;
class CanvasGroup;
class Image;
class Slider;

// Each tween is bound to the element's object, so it dies with it and Tween::Kill(object)
// stops it. Chain eases, delays and callbacks on the returned handle.
class UITween {
 public:
  static TweenHandle DOAnchorPos(RectTransform* rt, Vector2 end, float duration);
  static TweenHandle DOAnchorPosX(RectTransform* rt, float x, float duration);
  static TweenHandle DOAnchorPosY(RectTransform* rt, float y, float duration);
  static TweenHandle DOSizeDelta(RectTransform* rt, Vector2 end, float duration);
  // Local scale, uniformly (panels grow from 0 to 1).
  static TweenHandle DOScale(Transform* t, float end, float duration);
  static TweenHandle DOScale(Transform* t, Vector3 end, float duration);
  static TweenHandle DOFade(Graphic* g, float alpha, float duration);
  static TweenHandle DOFade(CanvasGroup* group, float alpha, float duration);
  static TweenHandle DOColor(Graphic* g, Color end, float duration);
  static TweenHandle DOFillAmount(Image* image, float amount, float duration);
  static TweenHandle DOValue(Slider* slider, float value, float duration);
};

}  // namespace fv
