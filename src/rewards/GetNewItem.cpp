/*
 * Fills a reward badge and credits its amount in the same call. Awake sets up the endless glow
 * turn; NewItem then fills whichever of the picture, count and name fields are set, pays through
 * GameManager and reveals the badge last.
 */
#include "rewards/GetNewItem.h"

#include "economy/GameManager.h"
#include "economy/ItemManager.h"
#include "foundation/Common.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace flint {

void GetNewItem::Awake() {
  if (!bg) return;
  // Linked to the badge so the turn holds still while the badge is hidden.
  tween = fv::Tween::LocalRotate(bg, -360.0f, kGlowTurnSeconds)
              .SetEase(fv::Ease::Linear)
              .SetLoops(-1, fv::LoopType::Restart)
              .SetUpdate(true)
              .SetLink(gameObject(), true);
}

bool GetNewItem::NewItem(const GetItem* entry) {
  if (!entry) return false;
  ItemManager* items = ItemManager::Instance();
  ItemData* item = items ? items->Find(entry->itemName) : nullptr;
  // Returns before anything is touched, so an unknown item neither changes the badge nor pays.
  if (!item) return false;
  if (icon) {
    icon->SetSprite(item->itemBag());
    icon->SetNativeSize();
  }
  if (countText) countText->SetText("+" + Common::GetStrByIntger(entry->getCount));
  if (nameText) nameText->SetTranslationName(item->name());
  if (GameManager* gm = GameManager::Instance()) gm->UseResources(entry->itemName, entry->getCount);
  gameObject()->SetActive(true);
  return true;
}

}  // namespace flint
