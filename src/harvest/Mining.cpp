/*
 * Sets up the shared producer for stone, crediting what lands through StoneCount.
 */
#include "harvest/Mining.h"

#include "economy/GameManager.h"
#include "harvest/YardRecord.h"

namespace flint {

Mining::Mining()
    : StorageProducer({&YardRecord::Stone, "GetStoneToStorage", TargetPos::Stone, "Stone",
                       &GameManager::StoneCount}) {}

}  // namespace flint
