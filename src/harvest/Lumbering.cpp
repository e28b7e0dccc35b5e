/*
 * Binds the shared storage producer to wood and registers its tap action.
 */
#include "harvest/Lumbering.h"

#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "foundation/ModuleLinks.h"

namespace flint {

// The amount is kept under the WoodStorage key and credited through GameManager::WoodCount on
// landing.
Lumbering::Lumbering()
    : StorageProducer({Dictionary::WoodStorage, "GetWoodToStorage", TargetPos::Wood, "Wood",
                       &GameManager::WoodCount}) {}

void Lumbering::Awake() {
  fv::Ref<Lumbering> self(this);
  ModuleLinks::serviceActions["Wood"] = [self] {
    if (self) self->Selected();
  };
}

void Lumbering::OnDestroy() {
  ModuleLinks::serviceActions.erase("Wood");
}

}  // namespace flint
