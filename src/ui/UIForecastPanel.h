#pragma once
// "Next up": what comes due when, soonest first, so a player about to leave knows when to come
// back.

#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace fv

namespace flint {

class UIForecastPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIForecastPanel"; }

  // Way 1, filled afresh on every opening and refreshed each second while open.
  void Active();
  void UnActive();
  // Lays the two groups out again from what every module answers now.
  void Refresh();

  static constexpr float kRefreshSeconds = 1.0f;
  static constexpr float kHeadingHeight = 70.0f;
  static constexpr float kRowHeight = 58.0f;
  static constexpr float kGroupGap = 24.0f;
  // The window fits its list, from a short one to the longest: the list begins this far below
  // the window's top, and this much is left under it.
  static constexpr float kListTop = 150.0f;
  static constexpr float kListBottom = 60.0f;
  static constexpr float kLeastHeight = 700.0f;
  static constexpr float kMostHeight = 1320.0f;

  // One line of the list: its picture, its caption and when it is due.
  struct Row {
    fv::RectTransform* rect = nullptr;
    fv::Image* icon = nullptr;
    fv::Text* caption = nullptr;
    fv::Text* when = nullptr;
  };
  // The heading of each group: while closed, while playing.
  fv::RectTransform* headings[2] = {nullptr, nullptr};
  // "Nothing on the way" under a group that is empty.
  fv::RectTransform* nothing[2] = {nullptr, nullptr};
  std::vector<Row> rows;
};

}  // namespace flint
