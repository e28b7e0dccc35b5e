#pragma once
// The harvest yard: the shared storage cap, the two producers and the way to the fishing game.

#include "foundation/Singleton.h"

namespace flint {

class Building;
class Lumbering;
class Mining;

// The yard: both storages with the harvest house's cap, and the way to and from the fishing spot.
class HarvestManager : public Singleton<HarvestManager> {
 public:
  const char* TypeName() const override { return "HarvestManager"; }
  void Start() override;

  void Init();
  // The cap from the harvest house's attribute at its level.
  void InitMaxSpace();
  // The harvest house finished an upgrade: both storages take the new cap at once.
  void Upgrade();
  // The fishing sign: curtains, the camera to the water, the fishing panel.
  void StartFishingGame();
  // The way back to the yard: the yard's music, the curtains, and behind them the game's end.
  void EndFishingGame();
  // Entering, playing or leaving the fishing game: the sign does nothing meanwhile.
  bool IsFishing() const { return isFishing_; }
  // The way out has opened its curtains on the yard again.
  void FishingLeft() { isFishing_ = false; }

  // The yard's area, where the camera comes back to after fishing.
  static constexpr int kYardArea = 4;
  // The building whose attribute is the storages' room.
  static constexpr const char* kHarvestHouse = "YardHouse";

  static inline int maxStorage = 0;

  Building* harvestHouse = nullptr;
  Lumbering* lumbering = nullptr;
  Mining* mining = nullptr;

 private:
  bool isFishing_ = false;
};

}  // namespace flint
