/*
 * Plays short feedback movements: shakes, bounces, squashes, flipping numbers, rising labels and
 * bursts of sparks. Those that move an existing object go through Move, which stores its resting
 * pose in a FeelRest component and puts it back at the end or before the next movement. Labels and
 * sparks come from pools kept by a FeelLayer on the target layer, which fill up on demand and are
 * then reused in turn. Tween callbacks hold Refs and check them, because an object can be gone
 * before its tween ends.
 */
#include "ui/Feel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"
#include "ui/WorldFollower.h"

namespace flint {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The component is added on first use and then found again, so a second movement on the same
// object sees that one is still running and can settle it.
FeelRest* RestOf(fv::Transform* t) {
  if (!t) return nullptr;
  auto* rest = t->gameObject()->GetComponent<FeelRest>();
  return rest ? rest : t->gameObject()->AddComponent<FeelRest>();
}

float EaseOut(float f) {
  return 1 - (1 - f) * (1 - f);
}

// A value along keys spaced evenly over 0..1, eased between neighbours.
template <size_t N>
float Keyed(const std::array<float, N>& keys, float f) {
  // With five keys, f = 0.3 gives at = 1.2, so i = 1, u = 0.2 and s = 0.104: the value has gone
  // about a tenth of the way from the second key to the third.
  const float at = std::clamp(f, 0.0f, 1.0f) * static_cast<float>(N - 1);
  // Capped at N - 2 so that keys[i + 1] stays inside the array at f = 1, where u becomes 1 and the
  // result is the last key. N must be at least 2.
  const size_t i = std::min(static_cast<size_t>(at), N - 2);
  const float u = at - static_cast<float>(i);
  const float s = u * u * (3 - 2 * u);
  return keys[i] + (keys[i + 1] - keys[i]) * s;
}

// Runs `step` with the movement's progress (0..1) each frame for `seconds`, then settles the
// object back at rest.
void Move(fv::Transform* t, float seconds, std::function<void(FeelRest&, float)> step) {
  FeelRest* rest = RestOf(t);
  if (!rest) return;
  // Begin comes before the new tween is stored in motion, since it may kill the tween held there
  // and must read the pose before the first step changes it.
  rest->Begin();
  fv::Ref<FeelRest> ref(rest);
  rest->motion = fv::Tween::Value<float>(0.0f, 1.0f, seconds,
                                         [ref, step](float f) {
                                           if (ref) step(*ref, f);
                                         })
                     .SetEase(fv::Ease::Linear)
                     .SetTarget(t->gameObject())
                     .OnComplete([ref] {
                       if (ref) ref->Settle();
                     });
}

}  // namespace

// Settling first matters when a movement interrupts another: a pose read halfway through a shake
// or squash would be taken for the resting one, and repeated movements would drift away from the
// true place and size.
void FeelRest::Begin() {
  Settle();
  restPosition = transform()->localPosition();
  restScale = transform()->localScale();
  moving = true;
}

// Ends a movement at any point: kills the tween, hides the companion and restores position and
// scale. The flag is cleared first, so a repeated call returns at once. Whatever else moved or
// scaled the object since Begin is overwritten here.
void FeelRest::Settle() {
  if (!moving) return;
  moving = false;
  motion.Kill();
  if (companion) companion->SetActive(false);
  companion = {};
  transform()->SetLocalPosition(restPosition);
  transform()->SetLocalScale(restScale);
}

FeelLayer* FeelLayer::On(fv::Transform* layer) {
  if (!layer) return nullptr;
  auto* fx = layer->gameObject()->GetComponent<FeelLayer>();
  return fx ? fx : layer->gameObject()->AddComponent<FeelLayer>();
}

// Each call adds a label until kPopCount exist; after that labels are handed out in rotation, even
// one still rising.
fv::Text* FeelLayer::TakePop() {
  if (pops_.size() < kPopCount) {
    fv::Text* t = kit::Label(transform(), "Pop", "", 50, kit::colors::kCream,
                             fv::TextAnchor::MiddleCenter, kit::kCenter, {0, 0}, {360, 70});
    t->SetBold(true);
    t->SetDisplay(true);
    t->SetRaycastTarget(false);
    pops_.push_back(t);
  }
  fv::Text* t = pops_[nextPop_++ % pops_.size()];
  // The label's earlier tween is aimed at this object and would go on moving and fading it under
  // its new text, then switch it off.
  fv::Tween::Kill(t->gameObject());
  t->transform()->SetAsLastSibling();
  return t;
}

fv::Image* FeelLayer::TakeSpark() {
  if (sparks_.size() < kSparkCount) {
    fv::Image* s = kit::Image(transform(), "Spark", "ui/spark.svg", kit::kCenter, {0, 0}, {60, 60});
    s->SetRaycastTarget(false);
    sparks_.push_back(s);
  }
  fv::Image* s = sparks_[nextSpark_++ % sparks_.size()];
  fv::Tween::Kill(s->gameObject());
  s->transform()->SetAsLastSibling();
  return s;
}

// Counts by the active flag, which the completion callbacks of Pop and Burst clear, so finished
// labels and sparks resting in the pools are left out.
int FeelLayer::Live() const {
  int n = 0;
  for (const fv::Text* t : pops_) n += t->gameObject()->activeSelf() ? 1 : 0;
  for (const fv::Image* s : sparks_) n += s->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

namespace feel {

bool Quiet() {
  return fv::RenderSystem::batterySaver();
}

std::string Gain(int amount) {
  return "+" + Common::GetStrByIntger(amount);
}

void Shake(fv::Transform* t) {
  Move(t, kShakeSeconds, [](FeelRest& r, float f) {
    // Three full swings whose width shrinks evenly to nothing. The first peak, at f = 1/12,
    // reaches 11/12 of kShakeUnits.
    const float swing = std::sin(f * 3 * 2 * kPi) * (1 - f) * kShakeUnits;
    r.transform()->SetLocalPosition({r.restPosition.x + swing, r.restPosition.y, r.restPosition.z});
  });
}

void Bounce(fv::Transform* t) {
  Move(t, kBounceSeconds, [](FeelRest& r, float f) {
    // The sine is 0 at both ends and 1 at the middle, so the scale peaks at kBounceScale times the
    // resting one and returns without a jump.
    r.transform()->SetLocalScale(r.restScale * (1 + (kBounceScale - 1) * std::sin(kPi * f)));
  });
}

void Squash(fv::Transform* t) {
  // The two tables work against each other: where the width is 1.28 the height is 0.74, and where
  // it is 0.86 the height is 1.18, so the picture keeps roughly its area. Both start and end at 1.
  static constexpr std::array<float, 5> kWide{1.0f, 1.28f, 0.86f, 1.05f, 1.0f};
  static constexpr std::array<float, 5> kTall{1.0f, 0.74f, 1.18f, 0.96f, 1.0f};
  Move(t, kSquashSeconds, [](FeelRest& r, float f) {
    r.transform()->SetLocalScale(
        {r.restScale.x * Keyed(kWide, f), r.restScale.y * Keyed(kTall, f), r.restScale.z});
  });
}

// The text must already hold its new value when this is called, with `before` the old one; equal
// strings mean there is nothing to flip.
void FlipTo(fv::Text* text, const std::string& before) {
  if (!text || text->text() == before) return;
  auto* rect = text->rectTransform();
  fv::Transform* parent = rect ? rect->parent() : nullptr;
  if (!parent) return;
  // The old number is a stand-in beside the text, turning away over the first half; the text
  // itself already reads the new one (whoever reads it meanwhile reads the truth) and turns in
  // over the second half.
  const std::string name = text->gameObject()->name() + "Was";
  fv::Transform* found = parent->Find(name);
  fv::Text* was = found ? found->gameObject()->GetComponent<fv::Text>() : nullptr;
  if (!was) {
    was = kit::Label(parent, name, "", text->fontSize(), text->color(), text->alignment(),
                     kit::kCenter, {0, 0}, rect->sizeDelta());
    was->SetRaycastTarget(false);
  }
  auto* wasRect = was->rectTransform();
  wasRect->SetAnchors(rect->anchorMin(), rect->anchorMax());
  wasRect->SetPivot(rect->pivot());
  wasRect->SetSizeDelta(rect->sizeDelta());
  wasRect->SetAnchoredPosition(rect->anchoredPosition());
  was->SetFontSize(text->fontSize());
  was->SetBold(text->bold());
  was->SetDisplay(text->display());
  was->SetColor(text->color());
  was->SetText(before);
  was->gameObject()->SetActive(true);
  fv::Ref<fv::Text> ghost(was);
  Move(text->transform(), kFlipSeconds, [ghost](FeelRest& r, float f) {
    const float turn = std::max(std::fabs(std::cos(kPi * f)), 0.02f);
    if (ghost) {
      ghost->transform()->SetLocalScale({r.restScale.x, r.restScale.y * turn, r.restScale.z});
      if (f >= 0.5f && ghost->gameObject()->activeSelf()) ghost->gameObject()->SetActive(false);
    }
    r.transform()->SetLocalScale(
        {r.restScale.x, f < 0.5f ? 0.0f : r.restScale.y * turn, r.restScale.z});
  });
  // However it ends (a panel closing cuts it short), the stand-in goes.
  if (FeelRest* rest = text->gameObject()->GetComponent<FeelRest>())
    rest->motion.OnComplete([ghost, rest = fv::Ref<FeelRest>(rest)] {
      if (ghost) ghost->gameObject()->SetActive(false);
      // Settles the text here as well, so it returns to rest whether this callback replaces the
      // one from Move or joins it.
      if (rest) rest->Settle();
    });
  if (FeelRest* rest = text->gameObject()->GetComponent<FeelRest>())
    rest->companion = was->gameObject();
}

void Pop(fv::Transform* layer, fv::Vector2 at, const std::string& text, fv::Color color) {
  FeelLayer* fx = FeelLayer::On(layer);
  if (!fx) return;
  fv::Text* t = fx->TakePop();
  t->SetText(text);
  t->SetColor(color);
  t->transform()->SetLocalPosition({at.x, at.y, 0});
  t->transform()->SetLocalScale({0.6f, 0.6f, 1});
  t->gameObject()->SetActive(true);
  fv::Ref<fv::Text> ref(t);
  fv::Tween::Value<float>(
      0.0f, 1.0f, kPopSeconds,
      [ref, at, color](float f) {
        if (!ref) return;
        // Grows in over the first beat, rises easing out, fades at the end.
        const float grow = std::min(f / 0.15f, 1.0f);
        // The scale runs from 0.6 to 1.15 at f = 0.15, drops back to 1 by f = 0.3 and stays there.
        const float s =
            f < 0.15f ? 0.6f + 0.55f * grow : 1.15f - 0.15f * std::min((f - 0.15f) / 0.15f, 1.0f);
        ref->transform()->SetLocalScale({s, s, 1});
        ref->transform()->SetLocalPosition({at.x, at.y + kPopRise * EaseOut(f), 0});
        // Opaque until f = 0.6, then fading evenly: half gone at f = 0.8. It multiplies the given
        // colour's own alpha.
        const float fade = f < 0.6f ? 1.0f : 1 - (f - 0.6f) / 0.4f;
        ref->SetColor({color.r, color.g, color.b, color.a * fade});
      })
      .SetEase(fv::Ease::Linear)
      .SetTarget(t->gameObject())
      .OnComplete([ref] {
        if (ref) ref->gameObject()->SetActive(false);
      });
}

void PopOverWorld(fv::Transform* labels, fv::Vector3 world, const std::string& text) {
  const auto* rect = dynamic_cast<const fv::RectTransform*>(labels);
  // The layer's size is needed to turn the world point into a canvas position, so a layer without
  // a RectTransform shows nothing.
  if (!rect) return;
  Pop(labels, WorldFollower::WorldToCanvas(world, rect->size()), text, kit::colors::kCream);
}

void Burst(fv::Transform* layer, fv::Vector2 at) {
  if (Quiet()) return;
  FeelLayer* fx = FeelLayer::On(layer);
  if (!fx) return;
  for (int i = 0; i < kBurstSparks; ++i) {
    fv::Image* spark = fx->TakeSpark();
    // A fixed scatter, so a burst never draws on the game's random numbers.
    const float angle =
        (30.0f * static_cast<float>(i) + static_cast<float>((i * 53) % 17 - 8)) * kPi / 180.0f;
    const float reach = kBurstReach * (0.65f + 0.35f * static_cast<float>((i * 7) % 5) / 4.0f);
    const fv::Vector2 to{at.x + std::cos(angle) * reach, at.y + std::sin(angle) * reach};
    spark->transform()->SetLocalPosition({at.x, at.y, 0});
    spark->transform()->SetLocalScale({1, 1, 1});
    spark->SetAlpha(1);
    spark->gameObject()->SetActive(true);
    fv::Ref<fv::Image> ref(spark);
    fv::Tween::Value<float>(0.0f, 1.0f, kBurstSeconds,
                            [ref, at, to](float f) {
                              if (!ref) return;
                              const float e = EaseOut(f);
                              ref->transform()->SetLocalPosition(
                                  {at.x + (to.x - at.x) * e, at.y + (to.y - at.y) * e, 0});
                              const float s = 1.1f - 0.7f * f;
                              ref->transform()->SetLocalScale({s, s, 1});
                              ref->transform()->SetLocalRotation(200 * f);
                              ref->SetAlpha(f < 0.5f ? 1.0f : 1 - (f - 0.5f) / 0.5f);
                            })
        .SetEase(fv::Ease::Linear)
        .SetTarget(spark->gameObject())
        .OnComplete([ref] {
          if (ref) ref->gameObject()->SetActive(false);
        });
  }
}

// Each pair holds a text that already shows its new value and the string it showed before;
// unchanged ones stay still. A null layer or picture only drops the burst, and the numbers flip
// regardless.
void LevelUp(fv::Transform* layer, fv::Transform* picture,
             const std::vector<std::pair<fv::Text*, std::string>>& numbers) {
  if (layer && picture) Burst(layer, layer->InverseTransformPoint(picture->position()).xy());
  Squash(picture);
  for (const auto& [text, before] : numbers) FlipTo(text, before);
}

}  // namespace feel
}  // namespace flint
