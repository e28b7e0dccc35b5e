/*
 * Hands the shared producer its wood record, cycle name, icon target, guide step and credit
 * method.
 */
#include "harvest/Lumbering.h"

#include "economy/GameManager.h"
#include "harvest/YardRecord.h"

namespace flint {

Lumbering::Lumbering()
    : StorageProducer({&YardRecord::Wood, "GetWoodToStorage", TargetPos::Wood, "Wood",
                       &GameManager::WoodCount}) {}

}  // namespace flint
