#include "economy/ItemData.h"

#include "platform/core/Saturating.h"
#include "platform/render/Sprite.h"
#include "platform/store/Store.h"

namespace flint {

std::shared_ptr<fv::Sprite> ItemData::itemBag() const {
  if (!icon_) icon_ = fv::Sprite::Load(iconPath_);
  return icon_;
}

int ItemData::GetCount() {
  count = fv::Store::GetInt(name_, 0);
  return count;
}

void ItemData::SetCount(int value) {
  count = value;
  fv::Store::SetInt(name_, count);
}

void ItemData::AddCount(int value) {
  // A count at its top stays there: wrapped round, it would turn negative and spread.
  count = fv::SaturatingAdd(count, value);
  fv::Store::SetInt(name_, count);
}

}  // namespace flint
