#pragma once
// The guide in the village: once the tutorial is done, each tap shows its next hint.

#include <string>
#include <vector>

#include "foundation/Selectable.h"
#include "platform/core/Component.h"

namespace fv {
class LocalizedText;
}

namespace flint {

class GuideTip : public fv::Component, public Selectable {
 public:
  const char* TypeName() const override { return "GuideTip"; }

  static constexpr float kBubbleScale = 0.8f;
  static constexpr float kBubbleSeconds = 0.5f;
  static constexpr float kShownSeconds = 5.0f;

  // A tap on the guide (tag "Guide"): nothing while the tutorial runs.
  void Selected() override;

  fv::LocalizedText* contentText = nullptr;  // its parent is the speech bubble
  std::vector<std::string> contentList;      // translation names of the lines
  int contIndex = 0;                         // the line last shown
};

}  // namespace flint
