#pragma once
// The miner's storage.

#include "harvest/StorageProducer.h"

namespace flint {

// Collected through its own tap handler on the stone storage (StoneStorageTap): the click
// dispatch leaves the "Stone" tag alone.
class Mining : public StorageProducer<Mining> {
 public:
  Mining();
  const char* TypeName() const override { return "Mining"; }

  void MiningStart() { WorkStart(); }
  void Harveststone() { Land(); }
  void StoneStorageText() { RefreshText(); }
};

}  // namespace flint
