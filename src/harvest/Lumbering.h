#pragma once
// The woodcutter's storage.

#include "harvest/StorageProducer.h"

namespace flint {

// Collected through the click dispatch's "Wood" service entry, which it fills while it exists.
class Lumbering : public StorageProducer<Lumbering> {
 public:
  Lumbering();
  const char* TypeName() const override { return "Lumbering"; }
  void Awake() override;
  void OnDestroy() override;

  void LumberingStart() { WorkStart(); }
  void HarvestWood() { Land(); }
  void WoodStorageText() { RefreshText(); }
};

}  // namespace flint
