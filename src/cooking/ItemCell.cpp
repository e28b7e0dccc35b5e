/*
 * Builds a list entry as a slot button that carries an Item component, with the picture, count
 * plate, name and optional badge and cover as its children. The Item's pointers are set to those
 * children here; the count and badge labels start empty, for the Item to fill when its list
 * refreshes it.
 */
#include "cooking/ItemCell.h"

#include "cooking/Item.h"
#include "economy/ItemData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UiKit.h"

namespace flint::kit {

Item* ItemCell(fv::Transform* parent, ItemData* item, const ItemCellLook& look) {
  using fv::TextAnchor;
  fv::Button* b = Button(parent, item->name(), "ui/reward_slot.svg", kCenter, {0, 0},
                         {kItemCellSize, kItemCellSize}, nullptr);
  auto* entry = b->gameObject()->AddComponent<Item>();
  entry->itemData = item;
  entry->isCanUse = look.isCanUse;
  entry->icon = Image(b->transform(), "Icon", item->iconPath(), kCenter, {0, 10}, {128, 128});
  // The parts laid over the slot take no raycasts, so a tap on them still reaches the button.
  entry->icon->SetRaycastTarget(false);
  fv::Image* plate =
      Image(b->transform(), "CountPlate", "ui/counter_bg.svg", kBottomRight, {-40, 22}, {90, 44});
  plate->SetRaycastTarget(false);
  entry->countText = Label(plate->transform(), "Count", "", 30, colors::kCream,
                           TextAnchor::MiddleCenter, kCenter, {0, 0}, {90, 44});
  // Room for two lines at the readable size: a long name ("Espetinho de Tomate") wraps there
  // rather than shrinking out of sight.
  Localized(b->transform(), "Name", item->name(), 32, colors::kInk, TextAnchor::MiddleCenter,
            kBottom, {0, -36}, {kNameWidth, 64})
      ->SetRaycastTarget(false);
  if (look.showVitality) {
    fv::Image* badge = Image(b->transform(), "VitalityBadge", "ui/vitality_badge.svg", kTopLeft,
                             {48, -26}, {96, 48});
    badge->SetRaycastTarget(false);
    entry->vitalityText = Label(badge->transform(), "Vitality", "", 28, colors::kCream,
                                TextAnchor::MiddleCenter, kCenter, {0, 0}, {92, 44});
  }
  // The cover is 210 by 290 and centred 28 below the slot's centre, so it reaches 73 units past
  // the slot's bottom edge, where the name hangs.
  if (look.showCover) {
    // Over the picture and the name alike: an item not yet found keeps both a secret.
    fv::Image* cover = Image(b->transform(), "Unknown", "ui/unknown_cover.svg", kCenter, {0, -28},
                             {kItemCellSize + 10, kItemCellSize + 90});
    cover->SetRaycastTarget(false);
    entry->unknown = cover->gameObject();
  }
  // The listener tests the Ref at each tap instead of keeping a bare pointer that could outlive
  // the entry.
  fv::Ref<Item> ref(entry);
  b->onClick.AddListener([ref] {
    if (ref) ref->Selected();
  });
  return entry;
}

}  // namespace flint::kit
