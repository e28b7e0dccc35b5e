#pragma once
// The reward list display: one badge per gained item, credited as it is shown.

#include <vector>

#include "rewards/GetItem.h"
#include "ui/PanelCover.h"
#include "ui/UIPanel.h"

namespace flint {

class GetNewItem;

class UIGetItemsPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UIGetItemsPanel"; }

  // Shows and credits every entry of `list`, then opens the window.
  void ShowItem(const std::vector<GetItem>& list);
  void Active();
  // The close button; ignored until the window has finished growing.
  void UnActive();

  // The badges, in display order; the longest list the display can show.
  std::vector<GetNewItem*> getItemList;

  // Shown badges sit in centred rows of this many, this far apart (canvas units).
  static constexpr int kBadgesPerRow = 3;
  static constexpr float kBadgeStep = 260.0f;
  static constexpr float kRowStep = 300.0f;
  // The window fits its rows: the title band above them, the collect button's band below.
  static constexpr float kTitleBand = 170.0f;
  static constexpr float kButtonBand = 230.0f;
  // A short list is shown large, and the window as wide as its row needs (never narrower than
  // its title ribbon, never wider than the authored window): one reward fills the window rather
  // than sitting small in the middle of it.
  static constexpr float kOneBadgeScale = 1.45f;
  static constexpr float kTwoBadgesScale = 1.25f;
  static constexpr float kMinWidth = 640.0f;
  static constexpr float kMaxWidth = 900.0f;
  static constexpr float kSideMargin = 70.0f;

 private:
  void HideItems();
  void ArrangeBadges();
  // The panels under this one (the seeker's map) are hidden while it shows, so one window at a
  // time is on screen, and come back as they were when it closes.
  PanelCover cover_;
};

}  // namespace flint
