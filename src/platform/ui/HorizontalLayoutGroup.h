#pragma once
// Lines up the active children of an element from left to right.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/TextAnchor.h"

namespace fv {

class RectTransform;

// Inner margins of a layout, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places active child rectangles in sibling order, `spacing` apart inside the padding, and
// aligns the row by childAlignment. With childControlWidth the group sets child widths to
// their preferred width (text, sprite); with childForceExpandWidth spare width is shared out
// equally (to the widths when controlled, else to the slots the children sit in). Heights
// work the same way on one row. Children are re-anchored to the group's top-left corner.
class HorizontalLayoutGroup : public Component {
 public:
  HorizontalLayoutGroup();
  ~HorizontalLayoutGroup() override;
  const char* TypeName() const override { return "HorizontalLayoutGroup"; }

  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  // Places the children now.
  void SetLayoutHorizontal();
  void LateUpdate() override { SetLayoutHorizontal(); }
  // Lays out every live group, outer groups first.
  static void ApplyAll();

 private:
  // One child of the row and the size it gets.
  struct Slot {
    RectTransform* rt = nullptr;
    float width = 0, height = 0;
  };
  std::vector<Slot> slots_;
};

}  // namespace fv
