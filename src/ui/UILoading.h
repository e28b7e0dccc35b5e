#pragma once
// The loading screen: a fixed animation of its bar while "Main" loads behind it.

#include <memory>
#include <string>

#include "foundation/Singleton.h"

namespace fv {
class Slider;
class Text;
struct AsyncOperation;
}  // namespace fv

namespace flint {

// A pause, a first half to 70 % and a second half to 100 %; the loaded scene replaces this one
// at the later of the bar's end and the load's end.
class UILoading : public Singleton<UILoading> {
 public:
  const char* TypeName() const override { return "UILoading"; }
  void Start() override;

  static constexpr float kPauseSeconds = 1.0f;
  static constexpr float kFirstHalfSeconds = 2.0f;
  static constexpr float kFirstHalfEnd = 0.7f;
  static constexpr float kSecondHalfSeconds = 1.0f;
  static constexpr const char* kNextScene = "Main";

  // The second half of the bar.
  void ContinueLoading();
  // The bar's value as a whole percent: 0.7 shows "70%", although 0.7 × 100 in floats is a
  // hair under 70.
  static std::string PercentText(float value);

  fv::Slider* loadingSlider = nullptr;
  fv::Text* loadingPercentageText = nullptr;
  std::shared_ptr<fv::AsyncOperation> op;

 private:
  void ShowProgress(float value);
};

}  // namespace flint
