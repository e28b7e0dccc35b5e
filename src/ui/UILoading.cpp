/*
 * Plays the bar on a fixed timetable of about four seconds (one of pause, two to 70 %, one to the
 * end) while the next scene loads. The two run independently and meet only in op: activation is
 * held back when the load starts and released when the bar is full.
 */
#include "ui/UILoading.h"

#include <cmath>

#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace flint {
namespace {

// Finer than any percent the bar shows, coarser than a float's error at 100.
constexpr double kPercentGrain = 1000.0;

}  // namespace

void UILoading::Start() {
  ShowProgress(0);
  fv::Ref<UILoading> self(this);
  Invoke("StartLoading", kPauseSeconds, [self] {
    if (!self) return;
    self->op = fv::SceneManager::LoadSceneAsync(kNextScene);
    // Without this a quick load would replace the screen before the bar had reached its end.
    if (self->op) self->op->allowSceneActivation = false;
    fv::Tween::Value<float>(0.0f, kFirstHalfEnd, kFirstHalfSeconds,
                            [self](float v) {
                              if (self) self->ShowProgress(v);
                            })
        .SetTarget(self->gameObject())
        .OnComplete([self] {
          if (self) self->ContinueLoading();
        });
  });
}

void UILoading::ContinueLoading() {
  fv::Ref<UILoading> self(this);
  fv::Tween::Value<float>(kFirstHalfEnd, 1.0f, kSecondHalfSeconds,
                          [self](float v) {
                            if (self) self->ShowProgress(v);
                          })
      .SetTarget(gameObject())
      .OnComplete([self] {
        if (self && self->op) self->op->allowSceneActivation = true;
      });
}

void UILoading::ShowProgress(float value) {
  if (loadingSlider) loadingSlider->SetValue(value);
  if (loadingPercentageText) loadingPercentageText->SetText(PercentText(value));
}

std::string UILoading::PercentText(float value) {
  // 0.7f is stored as about 0.69999999, which gives 69.999999 here; rounding to thousandths makes
  // it 70 before the floor. A true fraction is still cut down, so 0.996 shows "99%".
  const double percent =
      std::round(static_cast<double>(value) * 100.0 * kPercentGrain) / kPercentGrain;
  return std::to_string(static_cast<int>(std::floor(percent))) + "%";
}

}  // namespace flint
