#pragma once
// The harvest yard: the shared storage cap, the two producers and the way to the fishing game.

#include "foundation/Singleton.h"
#include "ui/UIMainPanel.h"

namespace flint {

class Building;
class Lumbering;
class Mining;

// Fills the harvest house's upgrade entry and the fishing sign's action while it exists.
class HarvestManager : public Singleton<HarvestManager> {
 public:
  const char* TypeName() const override { return "HarvestManager"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Init();
  // The cap from the harvest house's attribute at its level.
  void InitMaxSpace();
  // The harvest house finished an upgrade: both storages take the new cap at once.
  void Upgrade();
  // The fishing sign: curtains, the camera to the water, the fishing panel.
  void StartFishingGame();
  // Leaves the fishing game from outside the panel (the game ends before the curtains close).
  void EndFishingGame();
  // Entering, playing or leaving the fishing game: the sign does nothing meanwhile.
  bool IsFishing() const { return isFishing_; }
  // The way out has opened its curtains on the yard again.
  void FishingLeft() { isFishing_ = false; }

  // The curtains' timing of a change behind them, which the fishing panel's own way out keeps.
  static constexpr float kCurtainCloseSeconds = UIMainPanel::kBehindCurtainsSeconds;
  static constexpr float kCurtainOpenSeconds = UIMainPanel::kCurtainsPartingSeconds;
  // The yard's area, where the camera comes back to after fishing.
  static constexpr int kYardArea = 4;

  static inline int maxStorage = 0;

  Building* harvestHouse = nullptr;
  Lumbering* lumbering = nullptr;
  Mining* mining = nullptr;

 private:
  bool isFishing_ = false;
};

}  // namespace flint
