#include "economy/ItemData.h"

#include "economy/EconomyRecords.h"
#include "platform/core/Saturating.h"
#include "platform/render/Sprite.h"

namespace flint {

std::shared_ptr<fv::Sprite> ItemData::itemBag() const {
  if (!icon_) icon_ = fv::Sprite::Load(iconPath_);
  return icon_;
}

int ItemData::GetCount() {
  count = EconomyRecords::ItemCount(name_).Get();
  return count;
}

void ItemData::SetCount(int value) {
  count = value;
  EconomyRecords::ItemCount(name_).Set(count);
}

void ItemData::AddCount(int value) {
  // A count at its top stays there: wrapped round, it would turn negative and spread.
  count = fv::SaturatingAdd(count, value);
  EconomyRecords::ItemCount(name_).Set(count);
}

}  // namespace flint
