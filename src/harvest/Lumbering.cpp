#include "harvest/Lumbering.h"

#include "economy/Dictionary.h"
#include "economy/GameManager.h"
#include "foundation/ClickManager.h"

namespace flint {

Lumbering::Lumbering()
    : StorageProducer({Dictionary::WoodStorage, "GetWoodToStorage", TargetPos::Wood, "Wood",
                       &GameManager::WoodCount}) {}

void Lumbering::Awake() {
  fv::Ref<Lumbering> self(this);
  ClickManager::serviceActions["Wood"] = [self] {
    if (self) self->Selected();
  };
}

void Lumbering::OnDestroy() {
  ClickManager::serviceActions.erase("Wood");
}

}  // namespace flint
