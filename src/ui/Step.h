#pragma once
// One tutorial step: the event that completes it and what its hole uncovers.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "ui/GuideBase.h"

namespace fv {
class RectTransform;
}

namespace flint {

class GuideController;
class GuideUI;

// A step shows its own pictures and texts and aims the hole. Its targets are tried in order and
// the first one shown wins, so a step can follow the player from a world object into the panel it
// opens (the building, then the upgrade button in its panel).
class Step : public fv::Component {
 public:
  const char* TypeName() const override { return "Step"; }

  // Shows the step, grants what it gives, re-places its markers and aims the hole.
  void Excute(GuideController* controller);
  // The first target that is shown, or null.
  fv::RectTransform* CurrentTarget() const;

  std::string eventName;
  std::vector<fv::RectTransform*> targets;  // the first shown one is the hole's target
  GuideType guideType = GuideType::Circle;
  float scale = 1;
  float scaleTime = 1;
  TranslateType translateType = TranslateType::Direct;
  float tranTime = 1;
  fv::RectTransform* targetPos = nullptr;  // a pointer moved onto the hole's centre
  // Whether the step is done by a tap on its target; a step that only shows it takes none.
  bool takesTaps = true;
  // Given when the step runs: what the step asks the player to pay for (item, count).
  std::vector<std::pair<std::string, int>> grant;
  // Adds `count` of the item named (the game manager's resource operations).
  std::function<void(const std::string&, int)> give;
};

}  // namespace flint
