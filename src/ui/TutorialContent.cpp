/*
 * Fills one shared object with the tutorial's markers, steps and guide lines, taken from
 * tutorial.json. Load writes into the same instance that Get returns, so what Get offers is empty
 * until Load has run. Every value goes through the ContentReader with the path of its entry, and
 * the rules a single field cannot show, such as a step without targets, are reported through Fail.
 */
#include "ui/TutorialContent.h"

#include "foundation/ContentReader.h"

namespace flint {

TutorialContent& TutorialContent::Get() {
  static TutorialContent content;
  return content;
}

bool TutorialContent::Load(std::vector<std::string>& errors) {
  TutorialContent& c = Get();
  // Both lists are appended to below, so without this a second Load would double them; guideLines
  // is assigned whole.
  c.markers.clear();
  c.steps.clear();
  return ContentReader::Read("tutorial.json", errors, [&](ContentReader& r) {
    const auto& markers = r.Array(r.root(), "", "markers");
    for (size_t i = 0; i < markers.size(); ++i) {
      const std::string where = "markers[" + std::to_string(i) + "]";
      GuideMarkerDef m;
      m.name = r.Text(markers[i], where, "name");
      m.follow = r.Text(markers[i], where, "follow");
      m.size = {r.Float(markers[i], where, "width"), r.Float(markers[i], where, "height")};
      c.markers.push_back(std::move(m));
    }
    const auto& steps = r.Array(r.root(), "", "steps");
    if (steps.empty()) r.Fail("steps", "the tutorial needs at least one step");
    for (size_t i = 0; i < steps.size(); ++i) {
      const std::string where = "steps[" + std::to_string(i) + "]";
      const auto& o = steps[i];
      GuideStepDef s;
      s.eventName = r.Text(o, where, "event");
      s.targets = r.TextList(o, where, "targets");
      // The number Enum gives is cast as it stands, so the order of these names and the values of
      // GuideType must agree.
      s.guideType = static_cast<GuideType>(r.Enum(o, where, "shape", {"Rect", "Circle"}));
      s.scale = r.Float(o, where, "scale");
      s.scaleTime = r.Float(o, where, "scaleTime");
      s.translateType = static_cast<TranslateType>(r.Enum(o, where, "move", {"Direct", "Slow"}));
      s.tranTime = r.Float(o, where, "moveTime");
      s.text = r.Text(o, where, "text");
      s.bubbleY = r.Float(o, where, "bubbleY");
      if (o.contains("pointer")) s.pointer = o["pointer"].is_boolean() && o["pointer"].get<bool>();
      if (o.contains("tap")) {
        if (!o["tap"].is_boolean()) r.Fail(where + ".tap", "must be true or false");
        // The type is tested before get, so a value that is not a boolean is reported and leaves
        // tap true.
        s.tap = !o["tap"].is_boolean() || o["tap"].get<bool>();
      }
      if (o.contains("grant")) {
        for (const auto& g : r.Array(o, where, "grant")) {
          s.grant.emplace_back(r.Text(g, where + ".grant", "item"),
                               r.Int(g, where + ".grant", "count"));
        }
      }
      if (s.targets.empty()) r.Fail(where + ".targets", "a step needs a target to uncover");
      // Zero passes for both times.
      if (s.scaleTime < 0 || s.tranTime < 0) r.Fail(where, "times cannot be negative");
      c.steps.push_back(std::move(s));
    }
    c.guideLines = r.TextList(r.root(), "", "guideLines");
  });
}

}  // namespace flint
