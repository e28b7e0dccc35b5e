#pragma once
// The watch-ad buttons of the main scene, which the ad service enables while an advertisement
// is ready.

#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/Ref.h"

namespace fv {
class Button;
}

namespace flint {

// One per main scene. Every button with a "FailWait" spinner child belongs in BtnList.
class AdBtnManager : public Singleton<AdBtnManager> {
 public:
  const char* TypeName() const override { return "AdBtnManager"; }
  // Registers at once, so the ad service finds the buttons of this scene without making any.
  void Awake() override { Instance(); }
  // Adds every button of the scene that carries a spinner, then has the buttons refreshed.
  void Start() override;

  std::vector<fv::Ref<fv::Button>> BtnList;
};

}  // namespace flint
