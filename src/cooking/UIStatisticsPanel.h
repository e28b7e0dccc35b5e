#pragma once
// The statistics book in the elders' home: every item of the village with its count, covered
// until the item was first obtained, a page at a time.

#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class Text;
class Button;
}  // namespace fv

namespace flint {

class Item;

class UIStatisticsPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIStatisticsPanel"; }

  // Opens only once the tutorial is complete; the counts and covers are read anew each time.
  void Active();
  void UnActive();
  // Reads every count and cover anew.
  void Refresh();
  // Turns to page `index` (clamped).
  void ShowPage(int index);
  void NextPage() { ShowPage(page + 1); }
  void PrevPage() { ShowPage(page - 1); }
  int PageCount() const;

  static constexpr int kPageSize = 16;

  std::vector<Item*> itemList;
  fv::Text* pageText = nullptr;
  fv::Button* prevBtn = nullptr;
  fv::Button* nextBtn = nullptr;
  int page = 0;
};

}  // namespace flint
