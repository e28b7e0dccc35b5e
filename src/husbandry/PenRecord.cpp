/*
 * Bounds the stored animal list by the room of the content's house.
 */
#include "husbandry/PenRecord.h"

#include "economy/EconomyContent.h"
#include "husbandry/HusbandryContent.h"
#include "husbandry/HusbandryManager.h"
#include "platform/store/RecordBounds.h"

namespace flint {

int PenRecord::Room() {
  return HusbandryManager::RoomAtTop(EconomyContent::Get().Building(HusbandryContent::Get().house));
}

std::vector<StoredKey> PenRecord::Keys() {
  // Room() is read when a text is checked, not when the key is built.
  return {{Dictionary::Husbandry, false, nullptr, [](const std::string& text) {
             return fv::CheckRecordText(text, Animals(Room()).bounds());
           }}};
}

}  // namespace flint
