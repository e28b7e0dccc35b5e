/*
 * Offers the seeds for one plot and plants the chosen one. Active remembers the plot and Init ties
 * each entry to Plant, which takes a seed, plants the crop and closes the window. During the
 * tutorial the same steps run without the growth and are reported to the guide.
 */
#include "farming/UISelectSeedPanel.h"

#include "cooking/Item.h"
#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "farming/Ground.h"
#include "farming/PlantManager.h"
#include "farming/UISeedSeekerPanel.h"
#include "foundation/BackManager.h"
#include "platform/core/GameObject.h"
#include "ui/UIGuidePanel.h"
#include "ui/UIMrg.h"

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
    UIGuidePanel::Report("Ground0");
    return;
  }
  // The plot is set inside the callback, so a request that OpenScaling ignores does not replace
  // the plot already chosen.
  OpenScaling([this, ground] {
    selectedGround = ground;
    Init();
  });
}

void UISelectSeedPanel::UnActive() {
  CloseScaling(false);
}

void UISelectSeedPanel::Init() {
  fv::Ref<UISelectSeedPanel> self(this);
  for (Item* entry : seedList)
    if (entry)
      entry->onUse = [self](Item& seed) {
        if (self) self->Plant(CropOfSeed(seed));
      };
  const Item::Grid grid{
      kColumns,      kCellWidth,  kCellHeight,     kTitleBand,
      kBottomMargin, kSideMargin, kMinWindowWidth, {kNothingWidth, kNothingHeight}};
  // The number of entries laid out decides the view: with none, the no-seed picture appears.
  const int shown = Item::ShowInGrid(seedList, grid, win);
  if (nothing) nothing->SetActive(shown == 0);
}

// "CarrotSeed" gives "Carrot". Only the length is tested, so the name must end in the suffix; a
// name of four characters or fewer gives an empty crop name.
std::string UISelectSeedPanel::CropOfSeed(const Item& seed) {
  const std::string& name = seed.itemData->name();
  return name.size() > kSeedSuffix.size() ? name.substr(0, name.size() - kSeedSuffix.size()) : "";
}

void UISelectSeedPanel::Plant(const std::string& cropName) {
  if (!selectedGround) return;
  PlantManager* pm = PlantManager::Instance();
  const CropData* crop = pm ? pm->FindCrop(cropName) : nullptr;
  // An unknown crop ends here, before a seed is taken, so it costs nothing and the window stays
  // open.
  if (!crop) return;
  if (ItemManager* items = ItemManager::Instance())
    if (ItemData* seed = items->Find(cropName + "Seed")) seed->AddCount(-1);
  selectedGround->Plant(*crop);
  UnActive();
  if (!GameManager::isCompletedGuide) UIGuidePanel::Report("Seed0");
}

void UISelectSeedPanel::ToSearch() {
  UnActive();
  if (UISeedSeekerPanel* seeker = UIMrg::Find(&UIMrg::seedSeekerPanel)) seeker->Active();
}

}  // namespace flint
