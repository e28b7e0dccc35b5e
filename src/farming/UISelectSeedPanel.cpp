#include "farming/UISelectSeedPanel.h"

#include <algorithm>

#include "cooking/Item.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "foundation/BackManager.h"
#include "foundation/ModuleLinks.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace flint {

void UISelectSeedPanel::Active(Ground* ground) {
  if (!GameManager::isCompletedGuide) {
    // The tutorial points at a seed at once, so the window must already stand at full size;
    // only the growth is skipped, the opening still sounds and still refuses a second request.
    if (isOpen) return;
    if (BackManager* audio = BackManager::Instance()) audio->PlaySound("Active", 1.0f);
    selectedGround = ground;
    OpenAtOnce();
    Init();
    ModuleLinks::NextStep("Ground0");
    return;
  }
  OpenScaling([this, ground] {
    selectedGround = ground;
    Init();
  });
}

void UISelectSeedPanel::UnActive() {
  CloseScaling(false);
}

void UISelectSeedPanel::Init() {
  int shown = 0;
  for (Item* entry : seedList) {
    if (!entry) continue;
    fv::Ref<UISelectSeedPanel> self(this);
    entry->onUse = [self](Item& seed) {
      if (self) self->Plant(CropOfSeed(seed));
    };
    entry->UpdateInfo();
    if (entry->gameObject()->activeSelf()) ++shown;
  }
  if (nothing) nothing->SetActive(shown == 0);
  const int columns = std::clamp(shown, 1, kColumns);
  const int rows = (shown + kColumns - 1) / kColumns;
  const float width =
      shown == 0 ? kNothingWidth
                 : std::max(kMinWindowWidth, static_cast<float>(columns) * kCellWidth + 2 * kSideMargin);
  const float height = shown == 0
                           ? kNothingHeight
                           : kTitleBand + static_cast<float>(rows) * kCellHeight + kBottomMargin;
  if (auto* window = dynamic_cast<fv::RectTransform*>(win)) window->SetSizeDelta({width, height});
  // Cells hang from the window's top edge, so the grid stays under the title whatever the height.
  int placed = 0;
  for (Item* entry : seedList) {
    if (!entry || !entry->gameObject()->activeSelf()) continue;
    if (auto* rect = dynamic_cast<fv::RectTransform*>(entry->transform())) {
      const int col = placed % columns, row = placed / columns;
      rect->SetAnchoredPosition(
          {(static_cast<float>(col) - static_cast<float>(columns - 1) / 2.0f) * kCellWidth,
           height / 2 - kTitleBand - (static_cast<float>(row) + 0.5f) * kCellHeight});
    }
    ++placed;
  }
}

std::string UISelectSeedPanel::CropOfSeed(const Item& seed) {
  const std::string& name = seed.itemData->name();
  return name.size() > kSeedSuffix.size() ? name.substr(0, name.size() - kSeedSuffix.size()) : "";
}

void UISelectSeedPanel::Plant(const std::string& cropName) {
  if (!selectedGround) return;
  PlantManager* pm = PlantManager::Instance();
  const CropData* crop = pm ? pm->FindCrop(cropName) : nullptr;
  if (!crop) return;
  if (ItemManager* items = ItemManager::Instance())
    if (ItemData* seed = items->Find(cropName + "Seed")) seed->AddCount(-1);
  selectedGround->Plant(*crop);
  UnActive();
  if (!GameManager::isCompletedGuide) ModuleLinks::NextStep("Seed0");
}

void UISelectSeedPanel::ToSearch() {
  UnActive();
  ModuleLinks::Call(ModuleLinks::openSeeker);
}

}  // namespace flint
