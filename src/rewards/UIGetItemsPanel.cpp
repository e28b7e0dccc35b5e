/*
 * Turns a reward list into badges in a window sized to fit them. ShowItem fills the badges, then
 * lays out the active ones, then opens the window, so the layout depends on the badges being
 * active by then. Opening and closing split on whether the guide is completed: animated after it,
 * at once and with a report to the guide panel during it.
 */
#include "rewards/UIGetItemsPanel.h"

#include <algorithm>

#include "economy/GameManager.h"
#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "rewards/GetNewItem.h"
#include "ui/UIGuidePanel.h"

namespace flint {

void UIGetItemsPanel::ShowItem(const std::vector<GetItem>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (i < getItemList.size()) {
      getItemList[i]->NewItem(&list[i]);
    } else if (GameManager* gm = GameManager::Instance()) {
      // More entries than badges: the player still gets them, only unseen.
      fv::Log::Warn("reward list of {} entries is longer than the {} badges; {} credited unseen",
                    list.size(), getItemList.size(), list[i].itemName);
      gm->UseResources(list[i].itemName, list[i].getCount);
    }
  }
  ArrangeBadges();
  Active();
}

void UIGetItemsPanel::ArrangeBadges() {
  // Centred rows in a window just tall enough for them, so a short list neither hangs in one
  // corner nor floats in a big empty window.
  std::vector<GetNewItem*> shown;
  for (GetNewItem* badge : getItemList)
    if (badge->gameObject()->activeSelf()) shown.push_back(badge);
  const int n = static_cast<int>(shown.size());
  // Rounds up: 4 badges give (4 + 2) / 3 = 2 rows. With none shown, the max still keeps one row's
  // height.
  const int rows = std::max(1, (n + kBadgesPerRow - 1) / kBadgesPerRow);
  const float scale = n == 1 ? kOneBadgeScale : n == 2 ? kTwoBadgesScale : 1.0f;
  const float step = kBadgeStep * scale, rowStep = kRowStep * scale;
  const float height = kTitleBand + static_cast<float>(rows) * rowStep + kButtonBand;
  // One badge needs 1.45 * 260 + 140 = 517, raised to 640; three need 920, cut to 900.
  const float width =
      std::clamp(static_cast<float>(std::min(n, kBadgesPerRow)) * step + 2 * kSideMargin, kMinWidth,
                 kMaxWidth);
  if (auto* window = dynamic_cast<fv::RectTransform*>(win)) window->SetSizeDelta({width, height});
  // Badges hang from the title band; their parent is centred on the window.
  const float top = height / 2 - kTitleBand;
  for (int i = 0; i < n; ++i) {
    const int row = i / kBadgesPerRow;
    // Only the last row can be short: with 4 badges, row 1 holds 4 - 3 = 1, so its badge gets x =
    // 0, while row 0 runs -260, 0, 260.
    const int inRow = row + 1 < rows ? kBadgesPerRow : n - row * kBadgesPerRow;
    const float x =
        (static_cast<float>(i % kBadgesPerRow) - static_cast<float>(inRow - 1) / 2) * step;
    const float y = top - (static_cast<float>(row) + 0.5f) * rowStep;
    fv::Transform* t = shown[static_cast<size_t>(i)]->transform();
    t->SetLocalPosition({x, y, 0});
    t->SetLocalScale({scale, scale, 1});
  }
}

void UIGetItemsPanel::Active() {
  // ShowItem can run again while the panels below are already covered, so they are covered once
  // and stay so until UnActive.
  if (!cover_.covering()) cover_.Cover(transform());
  if (GameManager::isCompletedGuide) {
    OpenOptions options;
    options.sound = "ClickObj";
    options.testIsOpen = false;
    options.resetScale = false;
    OpenScaling(nullptr, options);
  } else {
    OpenAtOnce();
    UIGuidePanel::Report("ToSeek");
  }
}

void UIGetItemsPanel::UnActive() {
  if (!isOpen) return;
  cover_.Uncover();
  if (GameManager::isCompletedGuide) {
    CloseScaling(false);
    // ArrangeBadges counts active badges, so these must be inactive before the next list is laid
    // out.
    HideItems();
  } else {
    if (BackManager* audio = BackManager::Instance()) audio->PlaySound("UnActive", 1.0f);
    UIGuidePanel::Report("GetSeed");
    CloseAtOnce();
  }
}

void UIGetItemsPanel::HideItems() {
  for (GetNewItem* badge : getItemList) badge->gameObject()->SetActive(false);
}

}  // namespace flint
