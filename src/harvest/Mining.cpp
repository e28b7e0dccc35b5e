/*
 * Binds the shared storage producer to stone, with GameManager::StoneCount taking what lands.
 */
#include "harvest/Mining.h"

#include "economy/Dictionary.h"
#include "economy/GameManager.h"

namespace flint {

Mining::Mining()
    : StorageProducer({Dictionary::StoneStorage, "GetStoneToStorage", TargetPos::Stone, "Stone",
                       &GameManager::StoneCount}) {}

}  // namespace flint
