#pragma once
// The woodcutter's storage.

#include "harvest/StorageProducer.h"

namespace flint {

// Collected by a tap on the world object tagged "Wood", which the yard's module answers.
class Lumbering : public StorageProducer<Lumbering> {
 public:
  Lumbering();
  const char* TypeName() const override { return "Lumbering"; }

  void LumberingStart() { WorkStart(); }
  void HarvestWood() { Land(); }
  void WoodStorageText() { RefreshText(); }
};

}  // namespace flint
