#include "economy/ItemData.h"

#include <limits>

#include "economy/EconomyRecords.h"
#include "foundation/Common.h"
#include "platform/core/Saturating.h"
#include "platform/render/Sprite.h"

namespace flint {

std::shared_ptr<fv::Sprite> ItemData::itemBag() const {
  if (!icon_) icon_ = fv::Sprite::Load(iconPath_);
  return icon_;
}

int ItemData::GetCount() {
  // A stock below nothing would let a price pass that cannot be paid and spread to others; a
  // text that is no count reads as none (with GetInt's warning). Either is stored mended.
  count = Common::ReadStoredInRange(EconomyRecords::ItemCount(name_), 0,
                                    std::numeric_limits<int32_t>::max());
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
