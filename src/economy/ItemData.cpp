#include "economy/ItemData.h"

#include "platform/core/Log.h"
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
  if (count < 0) {
    // A stock below nothing would let a price pass that cannot be paid and spread to others.
    fv::Log::Warn("stored {} is {}, a count below zero; it is taken as 0", name_, count);
    count = 0;
    fv::Store::SetInt(name_, count);
  }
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
