/*
 * Bounds the stored finds by the number of seed items in the economy content.
 */
#include "farming/SeekerRecord.h"

#include "economy/EconomyContent.h"

namespace flint {

fv::StoredRecord<std::vector<GetItem>> SeekerRecord::Finds() {
  size_t kinds = 0;
  for (const auto& item : EconomyContent::Get().items)
    if (item->type == ItemType::Seed) ++kinds;
  // With no seed items the bound would be 0, so the general entry limit is used.
  return {Dictionary::GetSeeds, GetItemListBounds(kinds ? kinds : fv::RecordBounds::Any().entries)};
}

}  // namespace flint
