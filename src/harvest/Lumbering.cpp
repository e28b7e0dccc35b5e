#include "harvest/Lumbering.h"

#include "economy/Dictionary.h"
#include "economy/GameManager.h"

namespace flint {

Lumbering::Lumbering()
    : StorageProducer({Dictionary::WoodStorage, "GetWoodToStorage", TargetPos::Wood, "Wood",
                       &GameManager::WoodCount}) {}

}  // namespace flint
