#pragma once
// The tutorial's markers and steps, read from content/tutorial.json.

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "ui/GuideBase.h"

namespace flint {

// A marker: an interface rectangle of `size` canvas units over the world object `follow`.
struct GuideMarkerDef {
  std::string name;
  std::string follow;
  fv::Vector2 size{};
};

struct GuideStepDef {
  std::string eventName;
  std::vector<std::string> targets;  // marker names or interface paths, first shown wins
  GuideType guideType = GuideType::Circle;
  float scale = 1;
  float scaleTime = 1;
  TranslateType translateType = TranslateType::Direct;
  float tranTime = 1;
  std::string text;     // the guide's line (a translation name)
  float bubbleY = 0;    // where the guide and its bubble stand, canvas units from the centre
  bool pointer = true;  // a pointing hand on the hole
  // The step is done by tapping its target; false for a step that only shows it (the crop
  // growing), whose hole then lets no tap through.
  bool tap = true;
  std::vector<std::pair<std::string, int>> grant;
};

class TutorialContent {
 public:
  static TutorialContent& Get();
  static bool Load(std::vector<std::string>& errors);

  std::vector<GuideMarkerDef> markers;
  std::vector<GuideStepDef> steps;
  std::vector<std::string> guideLines;  // what the guide character says when tapped afterwards
};

}  // namespace flint
