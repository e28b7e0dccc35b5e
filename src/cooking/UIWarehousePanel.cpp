#include "cooking/UIWarehousePanel.h"

#include "cooking/ItemClass.h"
#include "economy/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace flint {

void UIWarehousePanel::OnEnable() {
  Refresh();
}

void UIWarehousePanel::Active() {
  if (!GameManager::isCompletedGuide) return;
  OpenScaling();
}

void UIWarehousePanel::UnActive() {
  CloseScaling(false);
}

void UIWarehousePanel::Refresh() {
  for (ItemClass* box : itemClassList)
    if (box) box->InitItemList();
  // Stay on the box the player looked at last while it has something; else the first that has.
  int show = selected;
  if (show < 0 || show >= static_cast<int>(itemClassList.size()) ||
      itemClassList[static_cast<size_t>(show)]->activeCount == 0) {
    show = 0;
    for (size_t i = 0; i < itemClassList.size(); ++i)
      if (itemClassList[i]->gameObject()->activeSelf()) {
        show = static_cast<int>(i);
        break;
      }
  }
  ShowClass(show);
}

void UIWarehousePanel::ShowClass(int index) {
  if (index < 0 || index >= static_cast<int>(itemClassList.size())) return;
  selected = index;
  bool shown = false;
  for (size_t i = 0; i < itemClassList.size(); ++i) {
    ItemClass* box = itemClassList[i];
    const bool on = static_cast<int>(i) == index;
    // A box hides itself when it shows nothing or more than it has room for.
    const bool visible = on && ItemClass::BoxSize(box->activeCount).y > 0;
    box->gameObject()->SetActive(visible);
    shown = shown || visible;
    if (i < tabList.size() && tabList[i]) tabList[i]->SetSprite(on ? tabOn : tabOff);
  }
  if (empty) empty->SetActive(!shown);
  const float boxHeight =
      shown ? ItemClass::BoxSize(itemClassList[static_cast<size_t>(index)]->activeCount).y
            : kEmptyHeight;
  if (auto* window = dynamic_cast<fv::RectTransform*>(win))
    window->SetSizeDelta({kWindowWidth, kBoxTop + boxHeight + kBottomMargin});
}

}  // namespace flint
