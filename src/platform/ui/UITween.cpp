/*
 * Turns interface properties into tweens by pairing a getter with a setter. Most go through one
 * template that binds the tween to the element's object, while scaling uses the tween service's
 * own scale tween. Steps write through the elements' ordinary setters, so whatever those setters
 * trigger happens during the animation too.
 */
#include "platform/ui/UITween.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace fv {
namespace {

// The setters run only while the bound object lives, so capturing raw pointers is safe.
template <class C, class Getter, class Setter, class V>
TweenHandle Bound(C* c, Getter get, Setter set, V end, float duration) {
  // A null element yields an empty handle and starts no tween.
  if (!c) return {};
  // The pointer and both callables are captured by value, since the tween goes on using them after
  // this function returns.
  return Tween::To([c, get] { return get(c); }, [c, set](V v) { set(c, v); }, end, duration)
      .SetTarget(c->gameObject());
}

}  // namespace

TweenHandle UITween::DOAnchorPos(RectTransform* rt, Vector2 end, float duration) {
  return Bound(
      rt, [](RectTransform* r) { return r->anchoredPosition(); },
      [](RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

TweenHandle UITween::DOAnchorPosX(RectTransform* rt, float x, float duration) {
  return Bound(
      rt, [](RectTransform* r) { return r->anchoredPosition().x; },
      [](RectTransform* r, float v) {
        // Reads y again at each step, so a DOAnchorPosY running on the same element keeps its
        // progress.
        r->SetAnchoredPosition({v, r->anchoredPosition().y});
      },
      x, duration);
}

TweenHandle UITween::DOAnchorPosY(RectTransform* rt, float y, float duration) {
  return Bound(
      rt, [](RectTransform* r) { return r->anchoredPosition().y; },
      [](RectTransform* r, float v) {
        // Keeps the current x in the same way, which lets the two axes use different eases or
        // durations.
        r->SetAnchoredPosition({r->anchoredPosition().x, v});
      },
      y, duration);
}

TweenHandle UITween::DOSizeDelta(RectTransform* rt, Vector2 end, float duration) {
  return Bound(
      rt, [](RectTransform* r) { return r->sizeDelta(); },
      [](RectTransform* r, Vector2 v) { r->SetSizeDelta(v); }, end, duration);
}

TweenHandle UITween::DOScale(Transform* t, float end, float duration) {
  // Depth is scaled too: an end of 0 becomes {0, 0, 0}.
  return DOScale(t, Vector3{end, end, end}, duration);
}

TweenHandle UITween::DOScale(Transform* t, Vector3 end, float duration) {
  // Needs its own null check because it does not pass through Bound.
  return t ? Tween::Scale(t, end, duration) : TweenHandle{};
}

TweenHandle UITween::DOFade(Graphic* g, float alpha, float duration) {
  return Bound(
      g, [](Graphic* x) { return x->alpha(); }, [](Graphic* x, float v) { x->SetAlpha(v); }, alpha,
      duration);
}

TweenHandle UITween::DOFade(CanvasGroup* group, float alpha, float duration) {
  return Bound(
      group, [](CanvasGroup* x) { return x->alpha(); },
      [](CanvasGroup* x, float v) { x->SetAlpha(v); }, alpha, duration);
}

// Writes alpha along with the colour, so running it beside DOFade on one graphic makes both write
// alpha.
TweenHandle UITween::DOColor(Graphic* g, Color end, float duration) {
  return Bound(
      g, [](Graphic* x) { return x->color(); }, [](Graphic* x, Color v) { x->SetColor(v); }, end,
      duration);
}

TweenHandle UITween::DOFillAmount(Image* image, float amount, float duration) {
  return Bound(
      image, [](Image* x) { return x->fillAmount(); },
      [](Image* x, float v) { x->SetFillAmount(v); }, amount, duration);
}

// Goes through SetValue, so onValueChanged fires during the animation at each step that alters the
// stored value. With whole numbers, steps that round to the same number stay silent.
TweenHandle UITween::DOValue(Slider* slider, float value, float duration) {
  return Bound(
      slider, [](Slider* x) { return x->value(); }, [](Slider* x, float v) { x->SetValue(v); },
      value, duration);
}

}  // namespace fv
